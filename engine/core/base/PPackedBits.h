#pragma once

#include <algorithm>
#include <cstdint>

namespace Quelm {

// Bit fields numbered from the least significant bit of words[0] on; a field may run on into the next word, its
// low bits in the earlier word. Counts of 1 to 31 bits; a count of 0 reads 0 and writes nothing.
inline uint32_t readPackedBits(const uint32_t* words, uint32_t offset, uint32_t count)
{
    uint32_t result = 0;
    for (uint32_t done = 0; done < count;) {
        const uint32_t word = words[(offset + done) / 32];
        const uint32_t low = (offset + done) % 32;
        const uint32_t high = std::min(low + count - done, 32u);
        const uint64_t mask = (uint64_t(1) << (high - low)) - 1;
        result |= uint32_t(((word >> low) & mask) << done);
        done += high - low;
    }
    return result;
}

// Stores the low `count` bits of value in the field; bits outside it stay as they are.
inline void writePackedBits(uint32_t* words, uint32_t value, uint32_t offset, uint32_t count)
{
    for (uint32_t done = 0; done < count;) {
        uint32_t& word = words[(offset + done) / 32];
        const uint32_t low = (offset + done) % 32;
        const uint32_t high = std::min(low + count - done, 32u);
        const uint32_t width = high - low;
        const uint32_t mask = uint32_t(((uint64_t(1) << width) - 1) << low);
        word = (word & ~mask) | ((value << low) & mask);
        value = width < 32 ? value >> width : 0;
        done += width;
    }
}

} // namespace Quelm
