#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/core/base/PSharray.h"
#include "engine/core/base/PString.h"

namespace Quelm {

// A small array of strings. Unlike plain elements each string may own its text, so every way of replacing the
// storage frees the owned texts it drops, and every copy it makes owns its texts. A single string lives in the
// storage word; two or more in a block, owned unless bit 31 of the count word is set (then neither the block nor
// its texts are freed).
template <>
class PSharray<PString> {
    static_assert(sizeof(PString) == sizeof(uintptr_t), "one string fits the storage word");

public:
    PSharray() = default;
    PSharray(const PSharray&) = delete;
    PSharray& operator=(const PSharray&) = delete;
    ~PSharray() { release(); }

    uint32_t getCount() const { return m_count & kArrayCountMask; }
    bool isOwned() const { return (m_count & kArrayNotOwned) == 0; }
    PString* storage() { return storageFor(getCount()); }
    const PString* storage() const { return const_cast<PSharray*>(this)->storage(); }
    PString& operator[](uint32_t i) { return storage()[i]; }
    const PString& operator[](uint32_t i) const { return storage()[i]; }
    PString* inlineSlot() { return reinterpret_cast<PString*>(&m_u.m_one); }

    // Keeps the first min(n, count) strings (as owned copies), the rest empty. 13 and no change when a copy
    // cannot be made.
    PResult resize(uint32_t n);
    // 5 for a negative count. One string is copied into the storage word (owned); any other count keeps the
    // caller's strings, not owned.
    PResult setExternal(const PString* strings, int32_t n);
    // Owned copies of the other's strings. 13 and no change when a copy cannot be made.
    PResult assign(const PSharray& other);

    uint32_t m_count = 0;
    union Storage {
        PString* m_els;
        uintptr_t m_one;
    } m_u{nullptr};

private:
    PString* storageFor(uint32_t n) { return n >= 2 ? m_u.m_els : n == 1 ? inlineSlot() : nullptr; }
    // Frees what the array owns (the texts it owns and the block) and leaves it empty.
    void release();
    // n strings of which the first m are owned copies of source's (null when an allocation fails).
    static PString* buildBlock(uint32_t n, const PString* source, uint32_t m);
    // Replaces the storage by n strings built from source's first m; 13 when that fails.
    PResult rebuild(uint32_t n, const PString* source, uint32_t m);
};

} // namespace Quelm
