#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Cross-fading glow decor (223): its sprite's frames one after the other as a slow additive cross-fade, tinted
// with a grey that pulses between grey and light grey. Everything runs in the draw, once per drawn view.
void obj_decor_223_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_223_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The glowing decor family (268, 287 to 289, 634 to 637, 663, 664, 667, 670). Three create bodies serve all
// twelve; four draw their own sprite and then, additively, a glow sprite whose colour flickers or cycles.
void obj_decor_268_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Also 288, 635, 636, 663, 664, 670.
void obj_decor_287_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Also 667.
void obj_decor_637_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_634_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_289_create(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_decor_268_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_287_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_288_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_289_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// What the glow's colour starts from.
enum class GlowBase : uint8_t {
    LightGrey, // c_ltgray
    PinkCyan,  // merge_color(c_fuchsia, c_aqua, lengthdir_x(0.5, facing) + 0.5)
    Hue,       // make_color_hsv(setpiece_counter_215, 255, 255), the hue unbounded
};
// How far the colour is mixed toward the row's `toward` colour, drawn anew each draw.
enum class GlowMix : uint8_t {
    Any,        // random_real(1)
    NestedDraw, // random_real(random_real(0.5) + 0.25), the inner draw first
    Quarter,    // random_real(0.5) + 0.25
};

// One glow draw: the own sprite (with 289's shadow at (1, 2) first), then between blend 1 and blend 0 the glow
// sprite at the glow frame (line_count, or a fixed frame) in the mixed colour, then the counters; 289 ends with
// its faint top layer.
struct GlowDrawRow {
    int32_t object;
    const GMLVarHandle* glow;
    int32_t fixedFrame; // -1: the frame is line_count
    GlowBase base;
    const GMLVarHandle* toward;
    GlowMix mix;
    double lineStep;   // line_count += after the glow
    double facingStep; // facing +=
    int32_t hueStep;   // setpiece_counter_215 +=
    bool shadowBelow;  // own sprite in black at alpha 0.5 at (x + 1, y + 2) first
    const GMLVarHandle* topLayer; // frame 0 at alpha 0.25 after the blend reset; null: none
};
std::span<const GlowDrawRow> GlowDrawRows();

} // namespace gml
