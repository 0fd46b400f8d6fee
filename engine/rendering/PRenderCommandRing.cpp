/*
 * Places allocations in a ring over the caller's bytes and steps its cursor and fence segment by
 * segment.
 */
#include "engine/rendering/PRenderCommandRing.h"

#include <cstddef>

namespace Quelm::PRendering {

PResult PRenderCommandRing::initialize(uint8_t* storage, uint32_t size, uint32_t segmentSize)
{
    m_base = m_cursor = storage;
    m_end = storage + size;
    m_fence = nullptr;
    m_segmentSize = segmentSize;
    return PRESULT_OK;
}

uint8_t* PRenderCommandRing::peek(uint8_t* position, uint32_t size, uint8_t** start) const
{
    uint8_t* at = size_t(m_end - position) >= size ? position : m_base;
    if (size_t(m_end - at) < size) {
        *start = nullptr;
        return at;
    }
    *start = at;
    return at + size;
}

void PRenderCommandRing::advanceSegment()
{
    const size_t ringSize = capacity();
    if (m_fence)
        m_cursor = m_fence;
    const size_t offset = size_t(m_cursor - m_base) + m_segmentSize;
    // With a ring of 300 and segments of 100 the fence goes 100, 200, 300; the next offset, 400,
    // wraps to 100, behind the cursor at 300, so cursor and fence restart at 0 and 100.
    m_fence = m_base + (offset > ringSize ? offset - ringSize : offset);
    if (m_fence < m_cursor) {
        m_cursor = m_base;
        m_fence = m_base + (m_segmentSize > ringSize ? m_segmentSize - ringSize : m_segmentSize);
    }
}

} // namespace Quelm::PRendering
