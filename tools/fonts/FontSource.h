#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FontTool {

struct FontKerningSource {
    char16_t first;
    char16_t second;
    int32_t amount;
};

// What the font writer draws: glyphs of the pixel font (PixelFontGlyphs) at a scale, with their metrics.
struct FontSource {
    std::string name;               // the description is "Fonts/<name>.fnt", its page cluster "Fonts/<name>_0.png"
    std::u16string characters;      // the glyphs written, in this order; empty: every glyph of the pixel font
    int32_t scale = 1;              // screen pixels per font pixel
    int32_t advance = 0;            // the pen's step; 0: the glyph's width and one font pixel
    int32_t lineHeight = 0;         // 0: nine font pixels
    bool zeroColourChannels = false; // the icon-font form: red, green and blue 0, the glyph in alpha alone
    std::vector<FontKerningSource> kernings;
    int32_t lowerBy = 0;            // screen pixels every glyph stands lower in its line (a capital's top is one
                                    // font pixel below the line's top before)
    int32_t outline = 0;            // a border this many screen pixels wide round every stroke; 0: none
    uint8_t outlineShade = 0;       // the border's grey, which the text's colour tints as it tints the strokes
};

} // namespace FontTool
