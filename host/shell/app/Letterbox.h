#pragma once

#include <cstdint>

// Where the 16:9 internal image lands in a window, in screen-camera units: the image is as wide as the window and
// the camera shows internalWidth x internalHeight units stretched over the whole window, so the rectangle below
// puts the image back at 16:9, centred, with bars on the long side. The roundings are single precision on purpose:
// they decide the half-pixel edges of the bars.
struct Letterbox {
    int32_t internalWidth = 0;
    int32_t internalHeight = 0;
    float x = 0.0f;      // the image's left edge is at -x
    float y = 0.0f;      // its top edge is at y
    float width = 0.0f;
    float height = 0.0f;

    // False for a window with a zero side (minimised): there is no aspect to fit, and out is left as it was.
    static bool Compute(uint32_t windowWidth, uint32_t windowHeight, Letterbox& out);
};
