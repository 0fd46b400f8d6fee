#include "game/scripts/game_flow/FloorSurfaces.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_stamp_on_surface(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& surface,
                          const GMLVarHandle& shadow)
{
    CallStub("scr_stamp_on_surface", self, other, {surface, shadow});
}

} // namespace gml
