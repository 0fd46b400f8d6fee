#pragma once

#include <cstdint>

namespace FontTool {

// The small pixel font the writer draws: 5 x 7 pixels a glyph, rows top first, bit 4 the leftmost pixel.
struct PixelGlyph {
    char16_t code;
    uint8_t rows[7];
};

// Every glyph of the font: space, '%', digits, capitals and some punctuation.
const PixelGlyph* PixelGlyphs(uint32_t& count);

} // namespace FontTool
