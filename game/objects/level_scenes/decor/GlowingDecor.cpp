/*
 * Draws decor lights by blending the instance's own sprite with additive and subtractive modes,
 * and gives some still or animated props a random starting frame. The cycling light keeps its hue
 * and pulse phase in instance variables that create seeds and each draw advances, so its speed
 * follows draws, not steps. Each draw handler ends by restoring the normal blend mode, which is
 * shared by all later drawing.
 */
#include "game/objects/level_scenes/decor/GlowingDecor.h"

#include "engine/core/base/PNumbers.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kGlowBlendNormal = 0, kGlowBlendAdditive = 1, kGlowBlendSubtractive = 2;
constexpr double kGlowHueStep = 0.25;
constexpr double kGlowHueTop = 255;
constexpr double kGlowPulseStep = 4;
constexpr int32_t kGlowSaturation = 150;

// clang-format off
const GlowingPropRow kGlowingProps[] = {
    // objects         whole  range speed
    {"700 and 701",    false, 3,    1},
    {"702 and 703",    false, 3,    0},
    {"710 and 711",    true,  1,    0},
};
// clang-format on

double GlowReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Frame `frame` of the own sprite at the instance's place, scales, angle and alpha in that colour.
void GlowDraw(GMLObjectInstance* self, int32_t frame, const GMLColour* colour)
{
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), frame, GlowReal(self, kSlot_x), GlowReal(self, kSlot_y),
                    GlowReal(self, kSlot_image_xscale), GlowReal(self, kSlot_image_yscale),
                    GlowReal(self, kSlot_image_angle), colour, GlowReal(self, kSlot_image_alpha));
}

void GlowPropCreate(GMLObjectInstance* self, const GlowingPropRow& row)
{
    // With range 1, rounding gives frame 0 or 1 about equally often. Unrounded, range 3 can give
    // 2.7, and that fraction stays in image_index.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (row.wholeFrame)
        frame = round(random_real(row.range));
    else
        frame = random_real(row.range);
    Var(self, kSlot_image_speed) = row.imageSpeed;
}

} // namespace

std::span<const GlowingPropRow> GlowingPropRows() { return kGlowingProps; }

void obj_decor_588_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A random hue and phase keep lights created together from cycling in unison.
    Var(self, kSlot_setpiece_counter_215) = floor(random_real(255));
    Var(self, kSlot_facing) = random_real(360);
}

void obj_decor_588_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_facing) += kGlowPulseStep;
    GMLVarHandle& hue = Var(self, kSlot_setpiece_counter_215);
    // The hue is truncated when used, so the colour changes on every fourth draw, and a full round
    // takes 255 / 0.25 = 1020 draws.
    hue += kGlowHueStep;
    // 255.25 wraps to 0.25, never to 0.
    if (hue > kGlowHueTop)
        hue -= kGlowHueTop;
    // lengthdir_x(30, phase) is 30 times the cosine: phase 0 gives 210, 90 gives 180 and 180 gives
    // 150. At 4 degrees a draw the pulse repeats after 90 draws.
    const int32_t value = Quelm::truncateToInt32(lengthdir_x(30, GlowReal(self, kSlot_facing)) + 180);
    Var(self, kSlot_image_blend) =
        GMLVarHandle(make_color_hsv(Quelm::truncateToInt32(hue.ToReal()), kGlowSaturation, value));
    draw_set_blend_mode(kGlowBlendAdditive);
    GlowDraw(self, 0, Var(self, kSlot_image_blend).ToColour());
    draw_set_blend_mode(kGlowBlendSubtractive);
    GlowDraw(self, 1, c_white.ToColour());
    draw_set_blend_mode(kGlowBlendNormal);
}

void obj_decor_662_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    draw_set_blend_mode(kGlowBlendSubtractive);
    // Red stays at 255 while green and blue fall to no less than about 229, so the flicker is
    // slight.
    const GMLColour tint = merge_color(*c_white.ToColour(), *c_red.ToColour(), random_real(0.1));
    GlowDraw(self, 0, &tint);
    draw_set_blend_mode(kGlowBlendNormal);
}

void obj_obstacle_700_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The rows are picked by position, so reordering kGlowingProps would change which props get
    // which frames.
    GlowPropCreate(self, kGlowingProps[0]);
}

void obj_decor_702_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GlowPropCreate(self, kGlowingProps[1]);
}

void obj_decor_710_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GlowPropCreate(self, kGlowingProps[2]);
}

} // namespace gml
