#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One sprite's mask for tarvock_collision_masks.bin. Each frame is `height` rows of `width` characters, '#' for
// a solid pixel and anything else for an empty one. Rows are packed into bytesPerRow bytes (0: the fewest that
// hold the width); a wider row leaves its last bytes zero.
struct CollisionMaskSource {
    int32_t spriteIndex = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerRow = 0;
    std::vector<std::vector<std::string>> frames;
};

// tarvock_collision_masks.bin: int32 n, then per mask int32 sprite index, bytes per row, width, height, frame
// count and the bits: frame after frame, row after row, pixel u in bit (u mod 8) of byte u / 8 of its row.
std::vector<uint8_t> WriteCollisionMasks(const std::vector<CollisionMaskSource>& masks);

// The bits of one mask alone, as the file holds them after its header.
std::vector<uint8_t> PackCollisionMaskBits(const CollisionMaskSource& mask);
