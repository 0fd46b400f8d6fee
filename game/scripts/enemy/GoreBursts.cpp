#include "game/scripts/enemy/GoreBursts.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_spawn_gore_burst(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                          const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& spray,
                          const GMLVarHandle& sprayX, const GMLVarHandle& sprayY, const GMLVarHandle& sprayAngle,
                          const GMLVarHandle& behind, const GMLVarHandle& unread)
{
    CallStub("scr_spawn_gore_burst", self, other, {x, y, angle, spray, sprayX, sprayY, sprayAngle, behind, unread});
}

void scr_spawn_gore_burst_small(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& markX,
                                const GMLVarHandle& markY, const GMLVarHandle& extra)
{
    CallStub("scr_spawn_gore_burst_small", self, other, {x, y, angle, markX, markY, extra});
}

} // namespace gml
