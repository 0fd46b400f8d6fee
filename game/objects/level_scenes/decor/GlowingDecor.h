#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// Glowing lights (588, 603): each draw moves the hue counter 0.25 (wrapping past 255 by subtracting 255) and the
// pulse phase 4 degrees; frame 0 is added in make_color_hsv(hue, 150, 150 to 210), frame 1 subtracted in white.
void obj_decor_588_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_588_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The flickering light (662): frame 0 subtracted in white tinted up to a tenth toward red, new at each draw.
void obj_decor_662_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The props' random frame at creation; they draw with shared_draw_self.
struct GlowingPropRow {
    const char* objects;
    bool wholeFrame;   // round(r(range)), else r(range) as a real
    double range;
    int32_t imageSpeed;
};
std::span<const GlowingPropRow> GlowingPropRows();
// 700 and 701 (obstacles of the motion grid): a frame in [0, 3), animating a frame a step.
void obj_obstacle_700_create(GMLObjectInstance* self, GMLObjectInstance* other);
// 702 and 703: a frame in [0, 3), kept fractional, still.
void obj_decor_702_create(GMLObjectInstance* self, GMLObjectInstance* other);
// 710 and 711: frame 0 or 1, still.
void obj_decor_710_create(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
