#pragma once

namespace gml {

class GMLObjectInstance;

// Where the jittered overlay's tiles start: one pair for the whole run, shared by every instance that draws the
// overlay (a game restart keeps it). Tests assign a fresh one.
struct GMLOverlayOffset {
    double x = 0.0;
    double y = 0.0;
};
GMLOverlayOffset& JitteredOverlayOffset();

// A faint full-screen texture (sprite 1485 tiled at alpha 0.055, white, in the normal blend) under a projection
// of view 0's size. The instance's overlay_frame advances by 0.25 per call and picks the frame; each time its
// whole part changes the offset jumps to a random place in view 0 (x drawn before y). overlay_xscale becomes
// view 0's width / 400, the tiles' x scale. Nothing for null.
void draw_jittered_tiled_overlay(GMLObjectInstance* self);

} // namespace gml
