#pragma once

#include <cstdint>

// One "char" element of a font description: where the glyph lies on its page and how it is placed.
struct BitmapFontGlyph {
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
    int32_t page = 0;
    int32_t chnl = 0;
};
