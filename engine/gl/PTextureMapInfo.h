#pragma once

#include <cstdint>

namespace Quelm::PRendering {

// Where each mip level of a texture lies in one pixel buffer: offsets while the buffer is not mapped,
// addresses while it is. Pointer-sized, and one entry per level a texture can have (32-bit edges).
struct PTextureMapInfo {
    static constexpr uint32_t kLevelEntries = 32;

    struct Level {
        uintptr_t m_address = 0;
        uint32_t m_rowPitch = 0;
    };

    uint32_t m_word = 0; // set to 0 by the map operations; nothing reads it
    Level m_levels[kLevelEntries];
    uint32_t m_pixelBuffer = 0;
};

} // namespace Quelm::PRendering
