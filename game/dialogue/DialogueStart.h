#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Starting a conversation. Not built yet: it calls its stub.
// Starts the conversation of that number (an object's number for the talking objects) in the current room.
void scr_start_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation);

} // namespace gml
