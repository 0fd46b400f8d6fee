#include "game/dialogue/AlternativeDialogue.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_start_alternative_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation)
{
    CallStub("scr_start_alternative_dialogue", self, other, {conversation});
}

} // namespace gml
