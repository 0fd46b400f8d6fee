#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The gore bursts of a melee kill, thrown while mask 22 or 26 is worn. Not built yet: each calls its stub.
// A burst around (x, y) aimed along the angle, ending with one piece thrown along it; flag adds more.
void scr_spawn_gore_burst_melee(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& flag);
// A burst around (x, y) turned to a random angle; the flags add pieces that start 23 units from the centre.
void scr_spawn_gore_burst_melee_offset(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                       const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& first,
                                       const GMLVarHandle& second);

} // namespace gml
