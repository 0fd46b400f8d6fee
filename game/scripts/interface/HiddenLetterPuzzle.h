#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The hidden-letter puzzle's scripts. Not built yet: each calls its stub.
// The text of a hidden letter by its number, 0 to 15.
GMLVarHandle scr_hidden_letter(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& letter);

} // namespace gml
