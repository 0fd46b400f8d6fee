#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The angle, line, sight and nearest-target helpers. Not built yet: each calls its stub.
// Int 1 when self, walked from its own position toward (x2, y2) in steps of `step` pixels over the distance from
// (x1, y1), meets an instance of one of the three objects (an undefined one never meets); else 0. Self's x and y
// are put back.
GMLVarHandle scr_line_blocked_by_three(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                                       const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                                       const GMLVarHandle& step, const GMLVarHandle& objectA,
                                       const GMLVarHandle& objectB, const GMLVarHandle& objectC);

} // namespace gml
