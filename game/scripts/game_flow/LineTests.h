#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The line helpers of the game flow. Not built yet: calls its stub.
// 1 when self, moved from (x1, y1) toward (x2, y2) in steps of the given length, meets an instance of one of the
// three objects at one of the steps, else 0; self's position is restored.
GMLVarHandle scr_line_blocked_by_three(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                                       const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                                       const GMLVarHandle& step, const GMLVarHandle& objectA,
                                       const GMLVarHandle& objectB, const GMLVarHandle& objectC);
// The angle turned toward the target angle by at most the step (degrees); the result is not wrapped.
GMLVarHandle scr_turn_toward_angle(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& angle,
                                   const GMLVarHandle& target, const GMLVarHandle& step);

} // namespace gml
