#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {

// A ring over caller storage that the renderer bump-allocates from, one segment at a time; the fence is the end
// of the segment being filled.
struct PRenderCommandRing {
    uint8_t* m_base = nullptr;
    uint8_t* m_end = nullptr;
    uint8_t* m_cursor = nullptr;
    uint8_t* m_fence = nullptr; // null until the first segment advance
    uint32_t m_segmentSize = 0;

    void clear() { *this = {}; }
    // The most one allocation can ever take.
    size_t capacity() const { return size_t(m_end - m_base); }
    PResult initialize(uint8_t* storage, uint32_t size, uint32_t segmentSize);
    // Where an allocation of size at position would end; start receives where it would begin (base when it
    // passes the end there), or null when it does not fit at all.
    uint8_t* peek(uint8_t* position, uint32_t size, uint8_t** start) const;
    // size bytes at the cursor, or at base when they pass the end there; null (cursor at base) when they do
    // not fit at all. The fence is not looked at.
    // Inline: every draw allocates several times.
    uint8_t* allocate(uint32_t size)
    {
        uint8_t* start = size_t(m_end - m_cursor) >= size ? m_cursor : m_base;
        if (size_t(m_end - start) < size) {
            m_cursor = m_base;
            return nullptr;
        }
        m_cursor = start + size;
        return start;
    }
    // Moves to the next segment: the cursor to the fence, the fence one segment on, both restarting at base
    // when the segment would wrap.
    void advanceSegment();
    // True when size bytes would pass the fence of the segment being filled.
    bool crossesFence(uint32_t size) const
    {
        if (!m_fence || m_cursor > m_fence)
            return false;
        if (size_t(m_end - m_cursor) >= size)
            return m_cursor + size > m_fence;
        return true;
    }
};

} // namespace Quelm::PRendering
