#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/PStream.h"

namespace gmltest {

// A writer that appends to a byte vector, and one that refuses every write, for the saved forms.
class ByteWriter : public Quelm::PSerialization::PStreamWriter {
public:
    std::vector<uint8_t> bytes;

    bool close() override { return true; }
    bool isOpen() override { return true; }
    bool open(const char*) override { return true; }
    bool rewind() override
    {
        bytes.clear();
        m_position = 0;
        return true;
    }
    bool write(const void* buffer, uint32_t count) override
    {
        const auto* from = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), from, from + count);
        return true;
    }
};

class FullWriter : public ByteWriter {
public:
    bool write(const void*, uint32_t) override { return false; }
};

// Byte strings written out field by field, little-endian.
class Bytes {
public:
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& f64(double v)
    {
        uint64_t bits;
        static_assert(sizeof bits == sizeof v);
        __builtin_memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            data.push_back(uint8_t(bits >> (8 * i)));
        return *this;
    }
    Bytes& u8(uint8_t v)
    {
        data.push_back(v);
        return *this;
    }
    Bytes& cut(size_t drop) // the same without its last bytes
    {
        data.resize(data.size() - drop);
        return *this;
    }
    std::vector<uint8_t> data;
};

} // namespace gmltest
