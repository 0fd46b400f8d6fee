#pragma once

#include <cstdint>

namespace gml {

// Instance slots of the execution and scene pieces that GameVariableSlots.h does not hold yet (kept here so that
// adding them does not rebuild every file that includes the registry; they move there at a merge).
inline constexpr int32_t kSlot_previous_angle = 350;
inline constexpr int32_t kSlot_interact_pressed = 442;
inline constexpr int32_t kSlot_final_knockdown = 473;
inline constexpr int32_t kSlot_corpse_frame = 489;

} // namespace gml
