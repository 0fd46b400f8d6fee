/*
 * Replaces the contents of a string array by making the new copies first and releasing the old
 * storage only once they exist. A failed copy therefore leaves the array unchanged, and the source
 * may lie in the array's own storage. resize, assign and a one-string setExternal share this path
 * through rebuild.
 */
#include "engine/core/base/PSharrayString.h"

#include <algorithm>
#include <new>

#include "engine/core/base/PMemoryBase.h"

namespace Quelm {

void PSharray<PString>::release()
{
    uint32_t n = getCount();
    if (isOwned()) {
        if (n >= 2 && m_u.m_els) {
            for (uint32_t i = 0; i < n; ++i)
                m_u.m_els[i].~PString();
            PMemoryBase::free(m_u.m_els);
        } else if (n == 1) {
            inlineSlot()->~PString();
        }
    }
    m_count = 0;
    m_u.m_els = nullptr;
}

PString* PSharray<PString>::buildBlock(uint32_t n, const PString* source, uint32_t m)
{
    PString* block = static_cast<PString*>(PMemoryBase::allocate(size_t(n) * sizeof(PString), alignof(PString)));
    if (!block)
        return nullptr;
    // All n strings are constructed before any copy is made, so the failure path can destroy the
    // whole block uniformly.
    for (uint32_t i = 0; i < n; ++i)
        ::new (&block[i]) PString();
    for (uint32_t i = 0; i < m; ++i) {
        if (block[i].set(source[i].c_str()) != PRESULT_OK) {
            for (uint32_t j = 0; j < n; ++j)
                block[j].~PString();
            PMemoryBase::free(block);
            return nullptr;
        }
    }
    return block;
}

PResult PSharray<PString>::rebuild(uint32_t n, const PString* source, uint32_t m)
{
    if (n >= 2) {
        PString* block = buildBlock(n, source, m);
        if (!block)
            return PRESULT_OUT_OF_MEMORY;
        release();
        m_u.m_els = block;
        m_count = n;
        return PRESULT_OK;
    }
    // The storage word is also the old block's pointer: the copy is made aside first.
    PString single;
    if (n == 1 && m == 1 && single.set(source[0].c_str()) != PRESULT_OK)
        return PRESULT_OUT_OF_MEMORY;
    release();
    if (n == 1) {
        m_u.m_one = single.m_buffer;
        // The text now belongs to the array; clearing the local keeps its destructor from
        // releasing it.
        single.m_buffer = 0;
        m_count = 1;
    }
    return PRESULT_OK;
}

PResult PSharray<PString>::resize(uint32_t n)
{
    // The whole count word is compared, so resizing an unowned array to its current count still
    // replaces it with owned copies.
    if (n == m_count)
        return PRESULT_OK;
    return rebuild(n, storage(), std::min(n, getCount()));
}

PResult PSharray<PString>::setExternal(const PString* strings, int32_t n)
{
    if (n < 0)
        return PRESULT_INVALID_ARGUMENT;
    if (n == 1)
        return rebuild(1, strings, 1);
    if (getCount() >= 2 && m_u.m_els == strings) {
        // The same block again: only the ownership changes, nothing is freed.
        m_count = uint32_t(n) | kArrayNotOwned;
        return PRESULT_OK;
    }
    // From here on the array only points at the caller's strings, which must outlive that use.
    release();
    m_u.m_els = const_cast<PString*>(strings);
    m_count = uint32_t(n) | kArrayNotOwned;
    return PRESULT_OK;
}

PResult PSharray<PString>::assign(const PSharray& other)
{
    // Assigning an array to itself keeps its ownership state, so unowned strings stay unowned.
    if (&other == this)
        return PRESULT_OK;
    uint32_t n = other.getCount();
    return rebuild(n, other.storage(), n);
}

} // namespace Quelm
