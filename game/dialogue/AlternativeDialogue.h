#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The conversations told while mask 19 is worn and chosen. Not built yet: it calls its stub.
// Creates and fills its own dialogue box for the conversation of that key in the current room.
void scr_start_alternative_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation);

} // namespace gml
