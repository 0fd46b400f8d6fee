#pragma once

#include <cstdint>

namespace gml::boss183 {

// Slots only boss 183 uses, by number here so that adding them spares a rebuild of every includer of
// GameVariableSlots.h; they may move there under the same names.
inline constexpr int32_t kSlot_charging = 280;
inline constexpr int32_t kSlot_orbit_flip_cooldown = 405;

} // namespace gml::boss183
