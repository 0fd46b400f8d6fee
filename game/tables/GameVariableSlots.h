#pragma once

#include <cstdint>

#include "gml/runtime/objects/GMLObjectInstance.h"

namespace gml {

// Instance variable slots of the game logic by their canonical names. The built-in ones are in GMLBuiltinSlot
// (GMLObjectInstance.h); the others are added here as code comes to use them.
enum GameVariableSlot : int32_t {
    kSlot_wander_direction = 30,
    kSlot_new_instance = 42,
    kSlot_facing = 43,
    kSlot_loop_index = 46,
    kSlot_attack_angle = 47,
    kSlot_speed_factor = 48,
    kSlot_ammo = 49,
    kSlot_ai_state = 51,
    kSlot_portrait_sprite = 50, // holds mask_index during the player's attack
    kSlot_mask_offset_x = 52,
    kSlot_mask_offset_y = 53,
    kSlot_text_colour = 54,
    kSlot_back_colour = 55,
    kSlot_saved_solid = 56,
    kSlot_door_swing = 57,
    kSlot_worn_mask = 58,
    kSlot_view_offset_distance = 59,
    kSlot_view_offset_direction = 60,
    kSlot_menu_locked = 67,
    kSlot_enemy_value_68 = 68,
    kSlot_has_mask = 72,
    kSlot_step_x = 74,
    kSlot_attack_cooldown = 77,
    kSlot_target_room = 78,
    kSlot_mode = 79,
    kSlot_target_distance = 80,
    kSlot_target_direction = 81,
    kSlot_player_flag_82 = 82,
    kSlot_title_text = 83,
    kSlot_player_flag_84 = 84, // swing_side: +1 or -1, the side of the alternating swing and of the mirrored mask
    kSlot_show_talk_indicator = 85,
    kSlot_active = 87,
    kSlot_hit_timer = 88,
    kSlot_velocity_x = 89,
    kSlot_velocity_y = 90,
    kSlot_step_y = 91,
    kSlot_flags = 92,
    kSlot_turn_sign = 93,
    kSlot_busy = 96,
    kSlot_player_flag_99 = 99, // legs_frame: the legs sprite's frame
    kSlot_current_colour = 102,
    kSlot_max_speed = 103,
    kSlot_enemy_flag_106 = 106,
    kSlot_target = 109,
    kSlot_player_value_115 = 115,
    kSlot_player_value_116 = 116,
    kSlot_enemy_type = 119,
    kSlot_thrown_instance = 120,
    kSlot_start_angle = 121,
    kSlot_screen_text_123 = 123,
    kSlot_dialogue_flag = 125,
    kSlot_player_distance = 129,
    kSlot_saved_y = 135,
    kSlot_room_amount_137 = 137,
    kSlot_room_amount_138 = 138,
    kSlot_saved_x = 139,
    kSlot_door_state = 141,
    kSlot_option_texts = 143,
    kSlot_setpiece_sprite_149 = 149,
    kSlot_screen_angle_150 = 150,
    kSlot_screen_value_164 = 164,
    kSlot_player_sprite_166 = 166, // legs_sprite
    kSlot_weapon_index_override = 178,
    kSlot_enemy_flag_184 = 184,
    kSlot_walk_frame_offsets = 189,
    kSlot_weapon_flag = 193,
    kSlot_world_amount_199 = 199,
    kSlot_player_value_205 = 205,
    kSlot_player_value_206 = 206,
    kSlot_clear_notice_shown = 207,
    kSlot_controller_signal = 210,
    kSlot_player_instance_213 = 213,
    kSlot_player_flag_216 = 216,
    kSlot_weapon_kind = 220,
    kSlot_setpiece_flag_225 = 225,
    kSlot_sprite_copy = 226,
    kSlot_player_flag_233 = 233,
    kSlot_weapon_ammo = 236,
    kSlot_cursor_style = 238, // the heads-up prompt: 0 none, 1 a knocked-down enemy touches, 2 a weapon within reach
    kSlot_victim_sprite = 241,
    kSlot_player_timer_242 = 242,
    kSlot_player_flag_250 = 250,
    kSlot_room_amount_252 = 252,
    kSlot_player_value_286 = 286,
    kSlot_player_value_287 = 287,
    kSlot_scene_switch = 303,
    kSlot_player_flag_309 = 309,
    kSlot_mask_offset_angle = 316,
    kSlot_mask_offset_dx = 317,
    kSlot_mask_offset_dy = 318,
    kSlot_alt_unarmed_look = 337, // was_unarmed: the wall execution of an unarmed player
    kSlot_hud_flag_338 = 338,
    kSlot_room_amount_372 = 372,
    kSlot_room_amount_373 = 373,
    kSlot_room_amount_374 = 374,
    kSlot_room_amount_375 = 375,
    kSlot_setpiece_amount_394 = 394,
    kSlot_world_flag_429 = 429,
};

// The handle of an instance's variable, created undefined on first use.
inline GMLVarHandle& Var(GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }

} // namespace gml
