#pragma once

#include <type_traits>

#include "gml/runtime/objects/GMLInstanceListCopy.h"
#include "gml/runtime/objects/GMLIterator.h"
#include "gml/runtime/objects/GMLObjectConstant.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// with (target) { body }: the body runs with each instance as self. A body may answer bool: false leaves the loop
// there (a break, or an exit of the script around it), and With then answers false; otherwise it answers true.
// The operand's type picks the walk: an object constant (obj_...) walks a copy of its type's instance list, any
// other value the iterator (a table of constants or a helper standing for one keeps the constant type).

template <class F>
bool RunWithBody(F& body, GMLObjectInstance* self)
{
    using Result = std::invoke_result_t<F&, GMLObjectInstance*>;
    static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>, "a with body answers nothing or bool");
    if constexpr (std::is_void_v<Result>) {
        body(self);
        return true;
    } else {
        return body(self);
    }
}

// with (obj_...): over the type's instances (descendants included) as listed when the loop starts. An instance
// the body creates is not met; one it destroys is still met, its variables readable and writable until the
// pending destructions are freed.
template <class F>
bool With(const GMLObjectConstant& object, F body)
{
    GMLInstanceListCopy copy(object.ToObject());
    for (size_t i = 0; i < copy.Size(); ++i) {
        if (GMLObjectInstance* instance = copy.At(i))
            if (!RunWithBody(body, instance))
                return false;
    }
    return true;
}

// with (value) for every other operand: an object value held in a variable walks its type's live list (an
// instance the body creates of that type is met by the same loop, one it destroys ahead is not); an instance or
// an id runs the body once when it designates an instance.
template <class F>
bool With(const GMLVarHandle& target, F body)
{
    GMLIterator it(target);
    while (it.HasMore()) {
        GMLVarHandle current = it.Current();
        if (GMLObjectInstance* instance = current.ToInstance())
            if (!RunWithBody(body, instance))
                return false;
        it.Advance();
    }
    return true;
}

} // namespace gml
