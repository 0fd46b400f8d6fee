#include "game/scripts/interface/PauseScripts.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_open_pause_menu(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_open_pause_menu", self, other);
}

} // namespace gml
