#pragma once

#include <cstdint>

#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

// Globals of the game logic by their canonical names, as indices into the global table. Those that the game start
// gives a start value are in GMLStartGlobal (GMLSimulation.h), those the built-ins read or write in GMLHostGlobal
// (GMLHostGlobals.h); the others are added here as code comes to use them.
enum GameGlobal : int32_t {
    kGlobal_attacker = 42,
    kGlobal_temp_angle = 43,
    kGlobal_combo_multiplier = 48,
    kGlobal_execution_mode = 56,
    kGlobal_level_active = 69,
    kGlobal_screen_shake = 70,
    kGlobal_view_surface = 75,
    kGlobal_kill_count = 76,
    kGlobal_chapter_room = 94,
    kGlobal_level_name = 100,
    kGlobal_score = 105,
    kGlobal_floor_surface = 111,
    kGlobal_hud_value_a = 113,
    kGlobal_hud_value_b = 118,
    kGlobal_ach_eye_for_details_progress = 123,
    kGlobal_decal_surface = 128,
    kGlobal_combo_count = 130,
    kGlobal_masks_unlocked = 147,
    kGlobal_projectile_push_angle = 150,
    kGlobal_room_flag_165 = 165,
    kGlobal_debug_player = 175,
    kGlobal_enemy_value_194 = 194,
    kGlobal_alert_y = 134,
    kGlobal_alert_x = 224,
    kGlobal_game_flag_255 = 255,
    kGlobal_scene_value_367 = 367,
    kGlobal_level_room = 574,
    kGlobal_stats_list = 575,
    kGlobal_combo_timer = 576,
    kGlobal_level_subtitle = 577,
    kGlobal_kill_points = 578,
    kGlobal_kill_x = 579,
    kGlobal_kill_y = 580,
    kGlobal_bonus_points = 582,
    kGlobal_enemy_amount_583 = 583,
    kGlobal_room_flag_586 = 586,
    kGlobal_hud_counter_587 = 587,
    kGlobal_room_flag_588 = 588,
    kGlobal_game_flag_589 = 589,
    kGlobal_game_flag_592 = 592,
    kGlobal_ach_always_on_top_progress = 593,
    kGlobal_room_flag_597 = 597,
    kGlobal_game_flag_598 = 598,
    kGlobal_ach_knife_for_pros_progress = 602,
    kGlobal_lunge_dx = 603,
    kGlobal_lunge_dy = 604,
    kGlobal_hud_array_607 = 607,
    kGlobal_setpiece_counter_608 = 608,
    kGlobal_hud_flag_609 = 609,
    kGlobal_ach_guns_for_show_progress = 610,
    kGlobal_saved_x = 612,
    kGlobal_saved_y = 613,
    kGlobal_player_flag_619 = 619,
    kGlobal_pickup_bonus_found = 626,
    kGlobal_setpiece_flag_616 = 616,
    kGlobal_alt_corpse_next = 635,
    kGlobal_ach_pitcher_progress = 641,
    kGlobal_screen_flag_642 = 642,
    kGlobal_screen_flag_648 = 648,
    kGlobal_player_value_649 = 649,
    kGlobal_ach_animals_fighting_progress = 650,
    kGlobal_player_array_667 = 667,
    kGlobal_weapon_picked_up = 668,
    kGlobal_prop_flag_680 = 680,
    kGlobal_setpiece_value_681 = 681,
    kGlobal_setpiece_value_682 = 682,
    kGlobal_setpiece_value_683 = 683,
    kGlobal_player_flag_684 = 684,
    kGlobal_music_track = 114,
    kGlobal_next_room = 254,
    kGlobal_chapter_titles = 601,
    kGlobal_room_sequence = 614,
    kGlobal_game_flag_653 = 653, // the weapon bonus of the results
    kGlobal_game_flag_654 = 654, // the kill spread bonus of the results
    kGlobal_platform_update_timer = 664,
    kGlobal_menu_loop_index = 46,
    kGlobal_interaction_state = 107,
    kGlobal_menu_colour_200 = 200,
    kGlobal_world_value_623 = 623,
    kGlobal_lighting_enabled = 630,
    kGlobal_game_flag_633 = 633,
    kGlobal_floor_sprite_count = 644,
    kGlobal_prop_value_655 = 655,
    kGlobal_screen_flag_663 = 663,
    kGlobal_sound_volume = 675,
    kGlobal_prop_value_686 = 686,
    kGlobal_screen_flag_730 = 730,
    kGlobal_pad_button_attack = 757,
    kGlobal_invert_look = 761,
    kGlobal_handover_ammo = 49,
};

// The handle of a global; the table lives for the whole simulation.
inline GMLVarHandle& Global(int32_t index) { return *g_globalTable.Get(index); }

} // namespace gml
