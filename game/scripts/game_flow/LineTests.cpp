#include "game/scripts/game_flow/LineTests.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLVarHandle scr_line_blocked_by_three(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x1,
                                       const GMLVarHandle& y1, const GMLVarHandle& x2, const GMLVarHandle& y2,
                                       const GMLVarHandle& step, const GMLVarHandle& objectA,
                                       const GMLVarHandle& objectB, const GMLVarHandle& objectC)
{
    return CallStub("scr_line_blocked_by_three", self, other, {x1, y1, x2, y2, step, objectA, objectB, objectC});
}

GMLVarHandle scr_turn_toward_angle(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& angle,
                                   const GMLVarHandle& target, const GMLVarHandle& step)
{
    return CallStub("scr_turn_toward_angle", self, other, {angle, target, step});
}

} // namespace gml
