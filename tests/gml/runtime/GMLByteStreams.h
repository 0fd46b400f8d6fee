/*
 * Builds byte streams for tests by appending fields to one public vector; the methods return the
 * object itself, so calls can be chained.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace gmltest {

// Byte strings written out field by field, little-endian.
class Bytes {
public:
    Bytes& i32(int32_t v)
    {
        // Shifting the unsigned value puts the low byte first: 5 becomes 05 00 00 00.
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& f64(double v)
    {
        uint64_t bits;
        static_assert(sizeof bits == sizeof v);
        // Copies the bit pattern, not the numeric value, so 1.0 ends in F0 3F.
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
    Bytes& append(const Bytes& more)
    {
        data.insert(data.end(), more.data.begin(), more.data.end());
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& cut(size_t drop) // the same without its last bytes
    {
        // Requires drop to be no larger than the current size, since the unsigned subtraction
        // would wrap.
        data.resize(data.size() - drop);
        return *this;
    }
    std::vector<uint8_t> data;
};

} // namespace gmltest
