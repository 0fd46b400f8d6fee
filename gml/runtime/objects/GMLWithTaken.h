#pragma once

#include <vector>

#include "gml/runtime/objects/GMLWith.h"

namespace gml {

// with (target) over the instances taken as a list first: instances the body creates are not met, and one the
// body destroys is passed over.
template <class F>
void WithTaken(const GMLVarHandle& target, F body)
{
    std::vector<GMLVarHandle> taken;
    With(target, [&taken](GMLObjectInstance* instance) { taken.emplace_back(instance); });
    for (const GMLVarHandle& handle : taken)
        if (GMLObjectInstance* instance = handle.ToInstance())
            body(instance);
}

} // namespace gml
