/*
 * Forwards self and other to the stub of the same name.
 */
#include "game/scripts/interface/StartFacing.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_set_start_facing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_set_start_facing", self, other);
}

} // namespace gml
