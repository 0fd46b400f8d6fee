#include "game/scripts/interface/MeleeGoreBursts.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_spawn_gore_burst_melee(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& flag)
{
    CallStub("scr_spawn_gore_burst_melee", self, other, {x, y, angle, flag});
}

void scr_spawn_gore_burst_melee_offset(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                       const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& first,
                                       const GMLVarHandle& second)
{
    CallStub("scr_spawn_gore_burst_melee_offset", self, other, {x, y, angle, first, second});
}

} // namespace gml
