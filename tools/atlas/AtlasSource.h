#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AtlasTool {

// One sprite of an atlas: its frames, all of one size, laid side by side on a row of their own.
struct AtlasSprite {
    std::string m_name;
    uint32_t m_frameCount = 1;
    uint32_t m_frameWidth = 0;
    uint32_t m_frameHeight = 0;
};

// An atlas cluster as the tool writes it: the sprites in row order from the top of the texture.
struct AtlasSource {
    std::vector<AtlasSprite> m_sprites;
};

} // namespace AtlasTool
