/*
 * Forwards its one trigger to CallStub under the script's own name, passing both instances on.
 */
#include "game/scripts/interface/PadConversationTriggers.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_pad_use_scene_133(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_use_scene_133", self, other);
}

} // namespace gml
