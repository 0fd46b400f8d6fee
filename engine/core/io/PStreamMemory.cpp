/*
 * Serves reads from a caller's memory block: read copies from it, clipped at the block's end, and
 * view points into it, while the position is moved by the base class or by rewind.
 */
#include "engine/core/io/PStreamMemory.h"

#include <algorithm>
#include <cstring>

namespace Quelm::PSerialization {

PStreamReaderMemory::PStreamReaderMemory(const void* data, uint32_t size)
    : PStreamMemory(static_cast<const uint8_t*>(data), size)
{
    m_size = static_cast<int32_t>(size);
}

bool PStreamReaderMemory::close()
{
    m_data = nullptr;
    m_blockSize = 0;
    m_size = 0;
    return true;
}

bool PStreamReaderMemory::rewind()
{
    m_position = 0;
    return true;
}

uint32_t PStreamReaderMemory::read(void* buffer, uint32_t bytes)
{
    if (m_position >= m_blockSize)
        return 0;
    uint32_t count = std::min(bytes, m_blockSize - m_position);
    std::memcpy(buffer, m_data + m_position, count);
    return count;
}

const uint8_t* PStreamReaderMemory::view(uint32_t bytes)
{
    // Summed in 64 bits, as position 16 plus 0xFFFFFFF8 bytes would wrap to 8 in 32 bits and pass
    // the test.
    return m_data && uint64_t(m_position) + bytes <= m_blockSize ? m_data + m_position : nullptr;
}

// Kept as the engine has it: a skip ending exactly at the end of the block fails.
uint32_t PStreamReaderMemory::skip(uint32_t bytes)
{
    return uint64_t(m_position) + bytes < m_blockSize ? bytes : 0;
}

} // namespace Quelm::PSerialization
