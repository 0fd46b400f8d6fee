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

    // The image shown at a share of this rectangle, about the window's centre, the rest of the window black (the
    // game's display scale). A share outside (0, 1) shows it whole: more would cut it at the window's edges.
    Letterbox Shown(double share) const;

    // Where a point of a windowWidth x windowHeight window falls on the image this rectangle shows, in pixels of
    // a window that the image filled: the game reads its pointer so, and sees what is drawn under it. A point on
    // a bar lies beyond the image's edge.
    void ToImage(int32_t windowWidth, int32_t windowHeight, double x, double y, double& imageX, double& imageY) const;
};
