#pragma once

#include <array>
#include <cstdint>

#include "gml/runtime/values/GMLColour.h"

namespace gml {

// What the set-piece glow keeps per numbered part for the whole run: phases, the glow frame, the tint of the last
// draw and the glow sprite it chose. Parts are numbered 1..199 in the order they are first drawn; after 199 the
// numbers, and their records, are handed out again from 1, even while parts holding them still exist.
class GMLGlowTable {
public:
    static constexpr int32_t kRecordCount = 200;
    // The counter wraps once it has handed out this number.
    static constexpr int32_t kLastNumber = 199;

    struct Record {
        double phaseA = 0.0; // the overlay tint and the fuchsia-aqua swing
        double phaseB = 0.0; // the grey-white swing, the mix of the two swings and the flicker
        double frame = 0.0;  // 0, 0.5, ..., 3.5: the glow sprite
        GMLColour colour;    // black until the part's first draw
        int32_t glowSprite = 0;
    };

    // The next part number.
    int32_t TakeNumber()
    {
        const int32_t number = ++m_counter;
        if (m_counter >= kLastNumber)
            m_counter = 0;
        return number;
    }
    // The record of a part number; null for a number that names none (only a part whose number was set by other
    // code can hold one).
    Record* Find(int32_t number)
    {
        return number >= 1 && number <= kRecordCount ? &m_records[size_t(number - 1)] : nullptr;
    }
    int32_t GetCounter() const { return m_counter; }

private:
    std::array<Record, kRecordCount> m_records{};
    int32_t m_counter = 0;
};

} // namespace gml
