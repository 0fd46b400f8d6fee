#pragma once

#include <cstdint>

namespace gml {

// Globals that the host and the built-ins read or write by number.
enum GMLHostGlobal : int32_t {
    kGlobal_view_current = 41,
    kGlobal_music_volume = 615,
    // Cleared by a game restart.
    kGlobal_menu_flag_628 = 628,
    // Read or cleared by the pause menu's level restart.
    kGlobal_mask_number = 58,
    kGlobal_mask_chosen = 72,
    kGlobal_checkpoint_saved = 584,
    kGlobal_last_room = 618,
    kGlobal_pause_resume = 622,
    kGlobal_game_array_625 = 625,
    kGlobal_menu_flag_656 = 656,
    kGlobal_level_music = 666,
};

} // namespace gml
