#include "game/scripts/combat/OpposedAngle.h"

#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLVarHandle scr_angle_not_opposed(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& angleA,
                                   const GMLVarHandle& angleB)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_angle_not_opposed"))
        return (*fake)(self, other, {angleA, angleB});
    GMLVarHandle a;
    a = angleA - 180;
    if (a < 0)
        a += 360;
    const GMLVarHandle& b = angleB;
    int32_t result = 0;
    // The sector of 60 degrees either side of a, where it crosses 0 or 360 and where it does not; all strict.
    if (a < 60) {
        if (b > a + 60 && b - 360 < a - 60)
            result = 1;
    } else if (a > 300) {
        if (b < a - 60 && b + 360 > a + 60)
            result = 1;
    } else if (b < a - 60 || b > a + 60) {
        result = 1;
    }
    return GMLVarHandle(result);
}

} // namespace gml
