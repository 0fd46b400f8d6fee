#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Little-endian fields one after another, as the state files hold them, each call chained to the next. `Self` is
// the writer that derives from it with fields of its own, so that those chain too.
template <typename Self> struct FieldBytes {
    std::vector<uint8_t> b;

    Self& i32(int64_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return self();
    }
    Self& u8(uint8_t v)
    {
        b.push_back(v);
        return self();
    }
    Self& f64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(uint8_t(bits >> (8 * i)));
        return self();
    }
    Self& raw(const std::vector<uint8_t>& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};
