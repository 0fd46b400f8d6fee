#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The gore bursts of a kill. Not built yet: each calls its stub.
// The larger burst at (x, y) in a direction, with an optional second spray at its point and direction and an
// optional splash behind; the ninth argument is not read.
void scr_spawn_gore_burst(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                          const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& spray,
                          const GMLVarHandle& sprayX, const GMLVarHandle& sprayY, const GMLVarHandle& sprayAngle,
                          const GMLVarHandle& behind, const GMLVarHandle& unread);
// The small burst at (x, y) along an angle with its wound mark at a point, and an optional extra splash.
void scr_spawn_gore_burst_small(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& markX,
                                const GMLVarHandle& markY, const GMLVarHandle& extra);

} // namespace gml
