#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PString.h"

namespace Quelm::PRendering {

// Makes target an owned copy of source's text; without memory the target ends up empty.
inline void copyText(PString& target, const PString& source)
{
    if (target.set(source.c_str()) != PRESULT_OK)
        target.set(nullptr);
}

// Makes target an owned copy of source's elements (strings with texts of their own). Without memory the target
// ends up empty and 13 is returned: a copy never keeps a count without storage, nor the elements it had.
template <typename T, size_t Alignment>
PResult copyArrayOwned(PArray<T, Alignment>& target, const PArray<T, Alignment>& source)
{
    using A = PArray<T, Alignment>;
    if (&target == &source)
        return PRESULT_OK;
    const uint32_t count = source.getCount();
    T* block = count ? A::allocateBlock(count) : nullptr;
    if (count && !block) {
        target.freeStorage();
        return PRESULT_OUT_OF_MEMORY;
    }
    if constexpr (std::is_same_v<T, PString>) {
        for (uint32_t i = 0; i < count; ++i) {
            ::new (&block[i]) PString();
            if (block[i].set(source[i].c_str()) != PRESULT_OK) {
                A::deleteStorage(block, i + 1);
                target.freeStorage();
                return PRESULT_OUT_OF_MEMORY;
            }
        }
    } else {
        A::copyElements(block, source.data(), count);
    }
    target.adoptOwned(block, count);
    return PRESULT_OK;
}

// Makes target an owned copy of source's objects, each copied through its own copyFrom, one by one, so that an
// element whose own arrays could not be copied is reported too (the first failure is returned; the copy goes on).
// Without memory for the block the target ends up empty and 13 is returned.
template <typename T>
PResult copyObjectsOneByOne(PArray<T>& target, const PArray<T>& source)
{
    const uint32_t count = source.getCount();
    T* block = count ? PArray<T>::allocateBlock(count) : nullptr;
    if (count && !block) {
        target.freeStorage();
        return PRESULT_OUT_OF_MEMORY;
    }
    PResult result = PRESULT_OK;
    for (uint32_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(&block[i])) T();
        const PResult copied = block[i].copyFrom(source[i]);
        if (result == PRESULT_OK)
            result = copied;
    }
    target.adoptOwned(block, count);
    return result;
}

} // namespace Quelm::PRendering
