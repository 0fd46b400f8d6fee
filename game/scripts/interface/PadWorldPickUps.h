#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The gamepad's use of the world's objects. Not built yet: each calls its stub.
// The use of door 329 or 360 (self the door) while the pad's pick-up input is held, as their global left press
// does it (329's without its sound).
void scr_pad_open_door_329(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_open_door_360(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
