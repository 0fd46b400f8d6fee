#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Int 0 when angleB lies within 60 degrees (inclusive) of the opposite of angleA, else 1 (degrees). Neither
// argument is reduced into 0 to 360, beyond one turn added to a negative opposite.
GMLVarHandle scr_angle_not_opposed(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& angleA,
                                   const GMLVarHandle& angleB);

} // namespace gml
