#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/geometry/PLODLevelContextRecord.h"

namespace Quelm::PLOD {

// The small array of a level's context records: one record lives inside it, more in a block. A record is wider
// than a pointer here, so it gets a slot of its own rather than the storage word; the single record is never
// reached through a pointer into the object, so copying the object's bytes (a loaded object filled from the
// default object) keeps it valid.
class PLODLevelContextRecords {
public:
    PLODLevelContextRecords() = default;
    PLODLevelContextRecords(const PLODLevelContextRecords& other) { *this = other; }
    // A copy of every record; a block of its own for two or more (left with the single default record when that
    // allocation fails).
    PLODLevelContextRecords& operator=(const PLODLevelContextRecords& other)
    {
        if (this == &other)
            return *this;
        release();
        const uint32_t n = other.getCount();
        if (n < 2) {
            m_count = n;
            m_one = other.m_one;
            return *this;
        }
        auto* block = static_cast<PLODLevelContextRecord*>(
            PMemoryBase::allocate(size_t(n) * sizeof(PLODLevelContextRecord), alignof(PLODLevelContextRecord)));
        if (!block)
            return *this;
        for (uint32_t i = 0; i < n; ++i)
            block[i] = other[i];
        m_els = block;
        m_count = n;
        return *this;
    }
    ~PLODLevelContextRecords() { release(); }

    uint32_t getCount() const { return m_count & kArrayCountMask; }
    bool isOwned() const { return (m_count & kArrayNotOwned) == 0; }
    PLODLevelContextRecord& operator[](uint32_t i) { return getCount() == 1 ? m_one : m_els[i]; }
    const PLODLevelContextRecord& operator[](uint32_t i) const { return getCount() == 1 ? m_one : m_els[i]; }

    // Frees a block it owns and leaves the single default record.
    void release()
    {
        if (getCount() > 1 && isOwned())
            PMemoryBase::free(m_els);
        m_els = nullptr;
        m_count = 1;
        m_one = PLODLevelContextRecord{};
    }

    uint32_t m_count = 1;
    PLODLevelContextRecord* m_els = nullptr;
    PLODLevelContextRecord m_one;
};

} // namespace Quelm::PLOD
