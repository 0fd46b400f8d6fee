#pragma once

#include <cstdint>
#include <vector>

#include "platform/PlatformTypes.h"

namespace Quelm::PFramework {

struct PDisplayMode {
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_bitsPerPixel = 0;
    char m_text[16] = {}; // "<width>x<height>"
};

// The modes the window offers: those with 32-bit colour (the driver reports them as 24 or 32 bits per pixel,
// with or without the padding byte), one per size, the first of equal sizes kept.
std::vector<PDisplayMode> selectDisplayModes(const std::vector<Platform::DisplayMode>& reported);

// Snaps width and height to the mode of exactly that size, else to the one at least as wide and as high with
// the smallest excess (width excess plus height excess, the first on ties); unchanged when none is that large.
void findClosestDisplayMode(const std::vector<PDisplayMode>& modes, int32_t& width, int32_t& height);

} // namespace Quelm::PFramework
