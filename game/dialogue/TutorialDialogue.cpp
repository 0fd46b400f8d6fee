#include "game/dialogue/TutorialDialogue.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_fill_tutorial_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation,
                                const GMLVarHandle& box)
{
    CallStub("scr_fill_tutorial_dialogue", self, other, {conversation, box});
}

} // namespace gml
