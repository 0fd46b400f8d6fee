/*
 * Holds a turned box's four corners with integer bounds derived from them. The bounds do not
 * follow the corners by themselves, so UpdateBounds has to run after the corners change and before
 * the bounds are read.
 */
#pragma once

#include <cstdint>

#include "engine/core/base/PNumbers.h"
#include "host/world/collisions/Vector2D.h"

// A body's box turned and placed in the room: its four corners and their bounds (truncated).
struct RotatedCorners {
    Vector2D corners[4];
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;

    void Reset() { *this = RotatedCorners{}; }

    void UpdateBounds()
    {
        double lowX = 1.7976931348623157e308, lowY = 1.7976931348623157e308;
        double highX = -1.7976931348623157e308, highY = -1.7976931348623157e308;
        for (const Vector2D& corner : corners) {
            lowX = corner.x < lowX ? corner.x : lowX;
            highX = corner.x > highX ? corner.x : highX;
            lowY = corner.y < lowY ? corner.y : lowY;
            highY = corner.y > highY ? corner.y : highY;
        }
        // Truncation goes towards zero, not outwards: a low of -2.7 becomes -2 and a high of 5.9
        // becomes 5.
        minX = Quelm::truncateToInt32(lowX);
        maxX = Quelm::truncateToInt32(highX);
        minY = Quelm::truncateToInt32(lowY);
        maxY = Quelm::truncateToInt32(highY);
    }
};
