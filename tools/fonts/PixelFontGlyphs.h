#pragma once

#include <cstdint>

namespace FontTool {

// The small pixel font the writer draws: 5 pixels wide, 11 rows a glyph, top first, bit 4 the leftmost pixel.
// Capitals and digits stand on rows 2 to 8 (row 8 the baseline), lower case letters rise to row 4 (their
// ascenders to row 2) and hang to row 10; rows 0 and 1 hold the accents of capitals.
struct PixelGlyph {
    static constexpr int32_t kWidth = 5;
    static constexpr int32_t kRows = 11;
    static constexpr int32_t kCapitalTop = 2;
    static constexpr int32_t kBaseline = 8;

    char16_t code;
    uint8_t rows[kRows];

    // Whether pixel (column, row) is inked; false outside the glyph.
    bool Inked(int32_t column, int32_t row) const
    {
        return column >= 0 && column < kWidth && row >= 0 && row < kRows && (rows[row] & (0x10 >> column));
    }
    // Widens top..bottom to every row the glyph inks.
    void WidenToInk(int32_t& top, int32_t& bottom) const
    {
        for (int32_t row = 0; row < kRows; ++row)
            if (rows[row]) {
                top = row < top ? row : top;
                bottom = row > bottom ? row : bottom;
            }
    }
};

// Every glyph of the font: printable ASCII (space to '~'), then the letters and marks French writes (accented
// letters of both cases, the ligatures and the angle quotes).
const PixelGlyph* PixelGlyphs(uint32_t& count);

// The glyph of a character; null when the font has none.
const PixelGlyph* FindPixelGlyph(char16_t code);

} // namespace FontTool
