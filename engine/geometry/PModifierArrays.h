#pragma once

#include "engine/core/base/PArray.h"

namespace Quelm::PDynamicGeometry {

// An owned copy of the source's elements. Without memory the target is left empty, never with a count over
// storage it does not have: 13.
template <typename T, size_t Alignment>
PResult copyArrayOwned(PArray<T, Alignment>& target, const PArray<T, Alignment>& source)
{
    if (&target == &source)
        return PRESULT_OK;
    const PResult result = target.assign(source);
    if (result != PRESULT_OK)
        target.freeStorage();
    return result;
}

} // namespace Quelm::PDynamicGeometry
