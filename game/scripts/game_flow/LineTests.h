#pragma once

#include <span>

#include "gml/runtime/objects/GMLObjectConstant.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The angle, line, sight and nearest-target helpers of the game flow.

// The angle turned toward the target angle by at most the step (degrees). An angle above 359 starts from 0 and one
// below 0 from 359; the result is not wrapped (350 toward 10 by 30 gives 370).
GMLVarHandle scr_turn_toward_angle(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& angle,
                                   const GMLVarHandle& target, const GMLVarHandle& step);
// 1 when self, walked from its own position in round(distance / step) steps along the direction from (x1, y1) to
// (x2, y2), meets an instance of one of the objects after a step, else 0; self's position is put back on every
// path. A step of 0 walks nothing: 0 and a message.
GMLVarHandle scr_line_blocked_by_three(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                                       const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                                       const GMLVarHandle& step, const GMLVarHandle& objectA,
                                       const GMLVarHandle& objectB, const GMLVarHandle& objectC);
GMLVarHandle scr_line_blocked_by_two(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                                     const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                                     const GMLVarHandle& step, const GMLVarHandle& objectA,
                                     const GMLVarHandle& objectB);
// self's in_sight := 1 when the direction lies strictly inside the half-plane in front of the facing angle, else
// 0 (the back and target directions are left in sight_back_angle and sight_target_angle); returns in_sight.
GMLVarHandle scr_direction_in_front_half(GMLObjectInstance* self, GMLObjectInstance* other,
                                         const GMLVarHandle& facing, const GMLVarHandle& direction);
// 1 when self placed at (x, y) meets a door (the parent, 420, 31, 173), else 0.
GMLVarHandle scr_door_at_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                               const GMLVarHandle& y);
// One point of a sight ray: an intact window there marks self seen (in_sight, scene_flag_271) and lets the ray
// pass (0); otherwise a broken window or obstacle 50 blocks it (1); else 0.
GMLVarHandle scr_sight_point_check(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                   const GMLVarHandle& y);
// The id of the lockable instance nearest to (x, y), also left in global.attacker; -1234 when there is none. The
// distances stay in a new list in global.nearest_distance_list; among equally near ones the last visited wins.
GMLVarHandle scr_nearest_enemy_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                        const GMLVarHandle& y);
// "st", "nd", "rd" or "th" for the day texts "1" to "31"; undefined for anything else.
GMLVarHandle scr_ordinal_suffix(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& day);

// The lockable kinds of the nearest-enemy search, in their order.
std::span<const GMLObjectConstant* const> NearestEnemyKinds();

} // namespace gml
