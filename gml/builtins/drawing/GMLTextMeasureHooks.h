#pragma once

#include <cstdint>
#include <string>

namespace gml {

// What string_width, string_height and the text drawing built-ins reach of the host's font manager, which fills these in when it starts.
// Without a font manager no font can be set, so the measures answer 0.
struct GMLTextMeasureHooks {
    // The current font slot, -1 while no font is set.
    int32_t (*currentFontSlot)() = nullptr;
    // The width and height in whole pixels of a text in the font of a slot 0 to 41.
    double (*stringWidth)(int32_t slot, const std::u16string& text) = nullptr;
    double (*stringHeight)(int32_t slot, const std::u16string& text) = nullptr;

    // What the text drawing built-ins set and draw through. setFont answers false, keeping the current font,
    // for a font index that the font remap does not know.
    bool (*setFont)(int32_t fontIndex) = nullptr;
    void (*setHAlign)(int32_t align) = nullptr;
    void (*setVAlign)(int32_t align) = nullptr;
    // In room pixels; the sprite batch is flushed first. Plain text moves a coordinate whose fraction is exactly
    // .5 up by .5 so that the glyphs land on whole pixels.
    void (*drawText)(float x, float y, const std::u16string& text) = nullptr;
    void (*drawTextTransformed)(float x, float y, const std::u16string& text, float xScale, float yScale,
                                float angle) = nullptr;
};

// The installed hooks; assign members directly.
GMLTextMeasureHooks& TextMeasureHooks();

} // namespace gml
