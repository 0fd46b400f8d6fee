/*
 * Hands each of the two door uses to the stub of the same name, with an empty argument list.
 */
#include "game/scripts/interface/PadWorldPickUps.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_pad_open_door_329(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_open_door_329", self, other, {});
}

void scr_pad_open_door_360(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_open_door_360", self, other, {});
}

} // namespace gml
