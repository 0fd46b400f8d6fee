#pragma once

#include <cstdint>
#include <vector>

// One sprite's precise collision mask as the masks table holds it: frame after frame, each `height` rows of
// `bytesPerRow` bytes; pixel (u, v) of frame f is bit (u mod 8) of byte ((height * f + v) * bytesPerRow + u / 8).
struct CollisionMask {
    int32_t spriteIndex = -1;
    int32_t bytesPerRow = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameCount = 0;
    std::vector<uint8_t> bits;

    // A pixel outside the mask, or of a frame it does not have, is not solid.
    bool IsSolid(int32_t frame, int32_t u, int32_t v) const
    {
        if (u < 0 || u >= width || v < 0 || v >= height || frame < 0 || frame >= frameCount)
            return false;
        const int64_t at = (int64_t(height) * frame + v) * bytesPerRow + u / 8;
        return ((bits[size_t(at)] >> (u % 8)) & 1) != 0;
    }
};
