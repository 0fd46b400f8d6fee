/*
 * Draws one tiled sprite across view 0, with the frame counter kept on the instance and the tile
 * offset in a function-local static. The counter advances first, then the offset is rerolled if
 * needed, and the tiles are drawn last, so a new frame and its new offset appear together.
 */
#include "gml/builtins/drawing/GMLJitteredOverlay.h"

#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {

enum : int32_t {
    kSlotOverlayFrame = 389,
    kSlotOverlayXscale = 531,
};

constexpr int32_t kJitterSprite = 1485;
constexpr double kJitterAlpha = 0.055;

} // namespace

GMLOverlayOffset& JitteredOverlayOffset()
{
    static GMLOverlayOffset s_offset;
    return s_offset;
}

void draw_jittered_tiled_overlay(GMLObjectInstance* self)
{
    if (!self)
        return;
    draw_set_blend_mode(0);
    GMLVarHandle& frame = *self->GetVariable(kSlotOverlayFrame);
    const int32_t before = gml::floor(frame.ToReal());
    frame += 0.25;
    // Steps of 0.25 change the whole part on every fourth call: 0.75 to 1.0 rerolls the offset,
    // 1.0 to 1.25 keeps it.
    if (gml::floor(frame.ToReal()) != before) {
        GMLOverlayOffset& offset = JitteredOverlayOffset();
        // Separate statements fix the order in which the two random numbers are taken.
        const double x = random_value(view_wview.Index(0)).ToReal();
        const double y = random_value(view_hview.Index(0)).ToReal();
        offset = {x, y};
    }
    const double width = view_wview.Index(0).ToReal();
    const double height = view_hview.Index(0).ToReal();
    d3d_set_projection_ortho(0.0, 0.0, width, height, 0.0);
    GMLVarHandle& xscale = *self->GetVariable(kSlotOverlayXscale);
    // A view 800 wide gives 2.0; the y scale stays at 1.
    xscale = width / 400.0;
    const GMLOverlayOffset& offset = JitteredOverlayOffset();
    draw_sprite_tiled_ext(SpriteRefForIndex(kJitterSprite), frame.ToInt(), offset.x, offset.y, xscale.ToReal(), 1.0,
                          c_white.ToColour(), kJitterAlpha);
    draw_set_blend_mode(0);
}

} // namespace gml
