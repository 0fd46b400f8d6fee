#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Paths on the motion grid to a free point near a given point, and a guard's way back to its post. Each leaves
// self's scale at 1.

// How many times the goal of a path to a point wanders before the search gives up.
inline constexpr int32_t kFreeGoalSearchPasses = 1000;

// Self's old path ended; a goal within 12 px of (x, y) on each axis, wandered until twice self's shape fits there;
// a path to it started at speed 2. No path (or no free goal found): ai_state := 0.
void scr_enemy_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                             const GMLVarHandle& x, const GMLVarHandle& y);
// The same at the dog's path speed 3.
void scr_dog_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                           const GMLVarHandle& x, const GMLVarHandle& y);
// A path back to the post (copy_x, copy_y) at speed 2; without one the guard settles where it is: path ended,
// enemy_flag_190 := 1, ai_state := 0.
void scr_enemy_path_home(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path);

} // namespace gml
