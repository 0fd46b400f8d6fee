#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The floor and decal surfaces. Not built yet: calls its stub.
// Draws self (with a shadow when the flag is 1) into the surface, destroys self and asks the floor surface
// controllers to refresh.
void scr_stamp_on_surface(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& surface,
                          const GMLVarHandle& shadow);

} // namespace gml
