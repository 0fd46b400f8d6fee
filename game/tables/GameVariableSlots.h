#pragma once

#include <cstdint>

#include "gml/runtime/objects/GMLObjectInstance.h"

namespace gml {

// Instance variable slots of the game logic by their canonical names. The built-in ones are in GMLBuiltinSlot
// (GMLObjectInstance.h); the others are added here as code comes to use them.
enum GameVariableSlot : int32_t {
    kSlot_facing = 43,
    kSlot_loop_index = 46,
    kSlot_ammo = 49,
    kSlot_mask_offset_x = 52,
    kSlot_mask_offset_y = 53,
    kSlot_text_colour = 54,
    kSlot_back_colour = 55,
    kSlot_worn_mask = 58,
    kSlot_step_x = 74,
    kSlot_target_room = 78,
    kSlot_mode = 79,
    kSlot_player_flag_84 = 84, // swing_side: +1 or -1, the side of the alternating swing and of the mirrored mask
    kSlot_show_talk_indicator = 85,
    kSlot_active = 87,
    kSlot_step_y = 91,
    kSlot_turn_sign = 93,
    kSlot_current_colour = 102,
    kSlot_target = 109,
    kSlot_screen_text_123 = 123,
    kSlot_dialogue_flag = 125,
    kSlot_player_distance = 129,
    kSlot_room_amount_137 = 137,
    kSlot_room_amount_138 = 138,
    kSlot_weapon_index_override = 178,
    kSlot_walk_frame_offsets = 189,
    kSlot_world_amount_199 = 199,
    kSlot_controller_signal = 210,
    kSlot_room_amount_252 = 252,
    kSlot_mask_offset_angle = 316,
    kSlot_mask_offset_dx = 317,
    kSlot_mask_offset_dy = 318,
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
