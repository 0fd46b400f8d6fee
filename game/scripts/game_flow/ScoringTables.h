#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The scoring vocabulary's lookup scripts. Not built yet: each calls its stub.
// The display name of a mask by its number.
GMLVarHandle scr_mask_name(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& mask);

} // namespace gml
