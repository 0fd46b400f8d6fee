#pragma once

#include <cstdint>

#include "gml/builtins/world/GMLPoint.h"

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The two line-of-sight tests of the enemies. Both run under the same solid states: for the duration of a test
// doors and glass block, windows and obstacle 50 are see-through and objects 457 and 458 are ignored; afterwards
// windows, glass and obstacle 50 are solid whatever they were before, doors have their own state back, and 457
// and 458 are non-solid. The result, also left in self's in_sight: 0 nothing met, 1 blocked, 2 only see-through
// things met.

// The instance variables the tests read and write.
inline constexpr int32_t kSlotSavedSolid = 56;    // saved_solid: a door's solid while a test runs
inline constexpr int32_t kSlotInSight = 108;      // in_sight
inline constexpr int32_t kSlotSceneFlag271 = 271; // scene_flag_271: set by the see-through point script

// The game-flow script that tests one point of the stepped walk for windows and obstacle 50 (run through the
// game-script hooks).
inline constexpr const char* kSightPointScript = "scr_sight_point_check";

// The solid states of the tests: Begin makes obstacle 50 non-solid, keeps each door's solid in saved_solid and
// makes it solid, switches the window group off and glass 39 and 38 on; End switches 39 and 38 off, the window
// group on, obstacle 50 solid and each door back to its saved_solid.
void BeginSightSolidStates();
void EndSightSolidStates();

// result := a copy of self's in_sight after sight_test under the solid states. A null self: int 0 and nothing
// else happens.
void check_line_of_sight(GMLVarHandle& result, GMLObjectInstance* self, GMLObjectInstance* other, GMLVarHandle tx,
                         GMLVarHandle ty, GMLVarHandle step);

// result := int 0, 1 or 2: self's body walked towards (tx, ty) past every solid or see-through body near the line,
// ToInt (step) pixels at a time; self's in_sight := 0 first. No record or no collision body: int 0 and nothing
// else. A target on self's position or a step below one pixel meets nothing: int 0.
void sight_test(GMLVarHandle& result, GMLObjectInstance* self, GMLObjectInstance* other, GMLVarHandle tx,
                GMLVarHandle ty, GMLVarHandle step);

// The point of the segment A-B nearest to P; A for a segment of no length.
GMLPoint closest_point_on_segment(double ax, double ay, double bx, double by, double px, double py);

// result := a copy of self's in_sight after a walk of a point from self towards (tx, ty) in steps of `step` under
// the solid states: at each point the see-through point script (an intact window sets in_sight 1 and
// scene_flag_271, a broken one or obstacle 50 makes 0 into 2) and place_free (blocked: 1, the rest of the walk
// only advances). The last 8 pixels before the target are not tested; a step of 0 or less tests no point.
void check_line_of_sight_stepped(GMLVarHandle& result, GMLObjectInstance* self, GMLObjectInstance* other,
                                 GMLVarHandle tx, GMLVarHandle ty, GMLVarHandle step);

} // namespace gml
