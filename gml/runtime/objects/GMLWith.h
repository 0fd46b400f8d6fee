#pragma once

#include "gml/runtime/objects/GMLIterator.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// with (target): the body runs with each instance as self (an object walks its live list, descendants included).
template <class F>
void With(const GMLVarHandle& target, F body)
{
    GMLIterator it(target);
    while (it.HasMore()) {
        GMLVarHandle current = it.Current();
        if (GMLObjectInstance* instance = current.ToInstance())
            body(instance);
        it.Advance();
    }
}

} // namespace gml
