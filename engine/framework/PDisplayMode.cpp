/*
 * Reduces the display modes the platform reports to one entry per size, and snaps a wanted size to
 * such a list. The order of the reported modes is kept, and it settles ties when a size is
 * snapped.
 */
#include "engine/framework/PDisplayMode.h"

#include <cstdio>

namespace Quelm::PFramework {

std::vector<PDisplayMode> selectDisplayModes(const std::vector<Platform::DisplayMode>& reported)
{
    std::vector<PDisplayMode> kept;
    for (const Platform::DisplayMode& mode : reported) {
        if (mode.bitsPerPixel != 24 && mode.bitsPerPixel != 32)
            continue;
        bool seen = false;
        for (const PDisplayMode& other : kept)
            seen = seen || (other.m_width == mode.width && other.m_height == mode.height);
        if (seen)
            continue;
        PDisplayMode entry;
        entry.m_width = mode.width;
        entry.m_height = mode.height;
        // Modes reported with 24 bits are stored as 32 too, so it makes no difference which of two
        // equal sizes came first.
        entry.m_bitsPerPixel = 32;
        std::snprintf(entry.m_text, sizeof entry.m_text, "%dx%d", mode.width, mode.height);
        kept.push_back(entry);
    }
    return kept;
}

void findClosestDisplayMode(const std::vector<PDisplayMode>& modes, int32_t& width, int32_t& height)
{
    const PDisplayMode* best = nullptr;
    int64_t bestExcess = 0;
    for (const PDisplayMode& mode : modes) {
        if (mode.m_width == width && mode.m_height == height)
            return;
        // Skipping modes that are too small on either side keeps both parts of the excess from
        // going negative.
        if (mode.m_width < width || mode.m_height < height)
            continue;
        // For 1300x700, 1280x720 is too narrow, 1920x1080 has an excess of 620 + 380 = 1000, and
        // 1366x768 wins with 66 + 68 = 134.
        const int64_t excess = int64_t(mode.m_width) - width + (int64_t(mode.m_height) - height);
        if (!best || excess < bestExcess) {
            best = &mode;
            bestExcess = excess;
        }
    }
    if (best) {
        width = best->m_width;
        height = best->m_height;
    }
}

} // namespace Quelm::PFramework
