#pragma once

#include <cstdint>

#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// object.variable as the game reads it: the variable of the object's first instance (its proxy when it has
// none); int 0 for a value that names no object.
inline GMLVarHandle FirstInstanceValue(const GMLVarHandle& object, int32_t slot)
{
    GMLObject* type = object.ToObject();
    GMLVarHandle* variable = type ? ObjectVariable(type, slot) : nullptr;
    return variable ? *variable : GMLVarHandle(0);
}

} // namespace gml
