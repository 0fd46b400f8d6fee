#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/io/PStream.h"

// A reader over caller bytes that copies on every read and lends none, as a stream over a file or a pipe does;
// its size may be left unknown.
class ClusterTestStream : public Quelm::PSerialization::PStreamReader {
public:
    ClusterTestStream(const uint8_t* data, uint32_t size, bool sizeKnown) : m_data(data), m_end(size)
    {
        m_size = sizeKnown ? int32_t(size) : -1;
    }

    bool close() override { return !(m_open = false); }
    bool isOpen() override { return m_open; }
    bool open(const char*) override { return false; }
    bool rewind() override
    {
        m_position = 0;
        return true;
    }
    uint32_t read(void* buffer, uint32_t bytes) override
    {
        uint32_t count = m_position < m_end ? std::min(bytes, m_end - m_position) : 0;
        if (count)
            std::memcpy(buffer, m_data + m_position, count);
        return count;
    }
    uint32_t skip(uint32_t bytes) override { return uint64_t(m_position) + bytes <= m_end ? bytes : 0; }

private:
    const uint8_t* m_data;
    uint32_t m_end;
    bool m_open = true;
};
