#pragma once

#include <cstdint>

namespace gml {

// Globals that the host and the built-ins read or write by number.
enum GMLHostGlobal : int32_t {
    kGlobal_view_current = 41,
    kGlobal_music_volume = 615,
    // Cleared by a game restart.
    kGlobal_menu_flag_628 = 628,
};

} // namespace gml
