#pragma once

#include <cstdint>

// One "kerning" element of a font description: the pen moves by amount between the glyphs first and second.
struct BitmapFontKerning {
    int32_t first = 0;
    int32_t second = 0;
    int32_t amount = 0;
};
