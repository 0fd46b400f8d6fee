#pragma once

#include <cstdint>
#include <string>

namespace gml {

// What string_width and string_height read of the host's font manager, which fills these in when it starts.
// Without a font manager no font can be set, so the measures answer 0.
struct GMLTextMeasureHooks {
    // The current font slot, -1 while no font is set.
    int32_t (*currentFontSlot)() = nullptr;
    // The width and height in whole pixels of a text in the font of a slot 0 to 41.
    double (*stringWidth)(int32_t slot, const std::u16string& text) = nullptr;
    double (*stringHeight)(int32_t slot, const std::u16string& text) = nullptr;
};

// The installed hooks; assign members directly.
GMLTextMeasureHooks& TextMeasureHooks();

} // namespace gml
