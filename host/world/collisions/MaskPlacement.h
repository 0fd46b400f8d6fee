#pragma once

#include <cstdint>

struct CollisionMaskEntry;

// A mask as an instance places it in the room: position, scales, angle in degrees, the mask with the frame to
// test, and the sprite's origin.
struct MaskPlacement {
    double x = 0.0;
    double y = 0.0;
    double xscale = 1.0;
    double yscale = 1.0;
    double angleDegrees = 0.0;
    const CollisionMaskEntry* mask = nullptr;
    int32_t frame = 0;
    int32_t originX = 0;
    int32_t originY = 0;
};
