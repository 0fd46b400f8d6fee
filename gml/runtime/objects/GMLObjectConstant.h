#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// An object constant of the generated code (obj_...): an object value, undefined until the game start binds it,
// that the code only reads. A type of its own so that `with` over a constant takes a copy of the type's instance
// list, while `with` over any other value (one held in a variable too) walks the live list. Never copied or
// assigned as a constant: a copy is a plain value (GMLVarHandle).
class GMLObjectConstant final : public GMLVarHandle {
public:
    GMLObjectConstant() : GMLVarHandle(eGMLVarType_Undefined) {}
    GMLObjectConstant(const GMLObjectConstant&) = delete;
    GMLObjectConstant& operator=(const GMLObjectConstant&) = delete;
};

} // namespace gml
