#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The tutorial room's conversations. Not built yet: it calls its stub.
// Fills the dialogue box `box` with the tutorial's lines for the conversation of that key.
void scr_fill_tutorial_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation,
                                const GMLVarHandle& box);

} // namespace gml
