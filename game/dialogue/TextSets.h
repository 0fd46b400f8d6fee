#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The conversations' text sets. Not built yet: each calls its stub.
// Fills self's lines, portraits and amount for the entry of that title.
void scr_fill_text_set(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& title);

} // namespace gml
