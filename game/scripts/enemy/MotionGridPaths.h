#pragma once

#include <span>

#include "gml/runtime/objects/GMLObjectConstant.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The room's motion grid (16 x 16 cells over the whole room) and the enemies' paths on it.

// The objects whose instances block the grid, in marking order (an object's children included).
std::span<const GMLVarHandle* const> MotionGridBlockers();
// The door objects whose instances block the grid only while solid when it is built, in marking order.
std::span<const GMLObjectConstant* const> MotionGridDoors();

// global.motion_grid := a new grid of the room with the blocking objects' and the solid doors' cells marked; the
// grid it replaces is freed.
void scr_build_motion_grid(GMLObjectInstance* self, GMLObjectInstance* other);
// With a player: self's old path ended, a path to a random point of the 64 x 64 square round the player started at
// speed 2 (speed 0); without a route, direction snapped to the nearest multiple of 10 degrees.
void scr_enemy_path_to_player(GMLObjectInstance* self, GMLObjectInstance* other);
// Self's old path ended and a path to (target_x, target_y) started at speed 1 (speed 0) when one exists.
void scr_enemy_path_to_target(GMLObjectInstance* self, GMLObjectInstance* other);
// As scr_enemy_path_to_player over the 128 x 128 square, at speed 4, and nothing more without a route.
void scr_enemy_path_near_player_fast(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
