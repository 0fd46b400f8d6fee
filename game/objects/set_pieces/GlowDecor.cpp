/*
 * Draws decor that glows: an object's sprite is drawn, then a second sprite is laid over it
 * additively in a colour worked out afresh for each draw. A row of kGlowDraws describes one
 * object's glow and GlowDecorDraw turns it into draw calls, so the row-driven handlers differ only
 * in the number they look up. Object 223 has no row and cross-fades neighbouring frames of its own
 * sprite instead. The create handlers set the counters, and the draw handlers read and advance
 * them, so the glow runs at the pace of drawing and a create must come before the first draw.
 */
#include "game/objects/set_pieces/GlowDecor.h"

#include "engine/core/base/PNumbers.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kGlowDecorBlendNormal = 0, kGlowDecorBlendAdditive = 1;
// This and the top layer's alpha are fixed, so neither layer follows image_alpha when an instance
// fades.
constexpr double kGlowShadowAlpha = 0.5;
constexpr double kGlowTopAlpha = 0.25;
constexpr int32_t kGlowFullSaturation = 255, kGlowFullValue = 255;

// The cross-fade: the weight falls 0.01 a drawn frame; the pulse turns 3 degrees a drawn frame (120 frames).
constexpr double kGlowFadeStep = 0.01;
constexpr double kFadePulseStep = 3;

// clang-format off
const GlowDrawRow kGlowDraws[] = {
    // object glow      frame base                 toward     mix                  line facing hue shadow top
    {268,     &spr_502, -1,   GlowBase::LightGrey, &c_white, GlowMix::Any,        0.2, 0,     0,  false, nullptr},
    {287,     &spr_523, -1,   GlowBase::PinkCyan,  &c_white, GlowMix::NestedDraw, 0.2, 0.5,   0,  false, nullptr},
    {288,     &spr_529, 2,    GlowBase::PinkCyan,  &c_gray,  GlowMix::Quarter,    0,   0.5,   0,  false, nullptr},
    {289,     &spr_525, -1,   GlowBase::Hue,       &c_white, GlowMix::NestedDraw, 0.2, 0,     1,  true,  &spr_534},
};
// clang-format on

double GlowDecorReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

const GlowDrawRow& GlowRowOf(int32_t object)
{
    for (const GlowDrawRow& row : kGlowDraws)
        if (row.object == object)
            return row;
    // An object without a row gets the first one, 268's, so a wrong number shows as the wrong glow
    // and not as an error.
    return kGlowDraws[0];
}

GMLColour GlowBaseColour(GMLObjectInstance* self, GlowBase base)
{
    switch (base) {
    case GlowBase::PinkCyan:
        // Half a cosine wave moved into 0 to 1: facing 0 gives 1 and so aqua, 90 an even mix, 180
        // gives 0 and so fuchsia. At 0.5 degrees a draw the round trip takes 720 draws.
        return merge_color(*c_fuchsia.ToColour(), *c_aqua.ToColour(),
                           lengthdir_x(0.5, GlowDecorReal(self, kSlot_facing)) + 0.5);
    case GlowBase::Hue:
        // The counter grows without bound; make_color_hsv reads 255 and above as red.
        return make_color_hsv(Var(self, kSlot_setpiece_counter_215).ToInt(), kGlowFullSaturation, kGlowFullValue);
    case GlowBase::LightGrey:
        break;
    }
    return *c_ltgray.ToColour();
}

// Uses the random generator twice for NestedDraw and once otherwise, so an extra call shifts the
// random numbers that follow.
double GlowMixAmount(GlowMix mix)
{
    switch (mix) {
    case GlowMix::NestedDraw: {
        // The first number is a ceiling between 0.25 and 0.75 and the second falls below it, which
        // favours small amounts: a ceiling of 0.4 gives 0 to 0.4. The base colour therefore
        // usually dominates.
        const double limit = random_real(0.5) + 0.25;
        return random_real(limit);
    }
    case GlowMix::Quarter:
        return random_real(0.5) + 0.25;
    case GlowMix::Any:
        break;
    }
    return random_real(1);
}

// The own sprite (frame image_index) at (x + dx, y + dy) with its scales and angle.
void GlowOwnSprite(GMLObjectInstance* self, double dx, double dy, const GMLColour* colour, double alpha)
{
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    GlowDecorReal(self, kSlot_x) + dx, GlowDecorReal(self, kSlot_y) + dy, GlowDecorReal(self, kSlot_image_xscale),
                    GlowDecorReal(self, kSlot_image_yscale), GlowDecorReal(self, kSlot_image_angle), colour, alpha);
}

// Another sprite at the instance's place, scales and angle.
void GlowOverlay(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, const GMLColour* colour,
                 double alpha)
{
    draw_sprite_ext(sprite.ToSprite(), frame, GlowDecorReal(self, kSlot_x), GlowDecorReal(self, kSlot_y),
                    GlowDecorReal(self, kSlot_image_xscale), GlowDecorReal(self, kSlot_image_yscale),
                    GlowDecorReal(self, kSlot_image_angle), colour, alpha);
}

// The blend mode is shared drawing state, so only the glow stands between the switch to additive
// and the return to normal. Shadow, own sprite and top layer are drawn outside that pair.
void GlowDecorDraw(GMLObjectInstance* self, const GlowDrawRow& row)
{
    const double alpha = GlowDecorReal(self, kSlot_image_alpha);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    // The shadow goes first so that the own sprite covers it and only the offset edge shows.
    if (row.shadowBelow)
        GlowOwnSprite(self, 1, 2, c_black.ToColour(), kGlowShadowAlpha);
    GlowOwnSprite(self, 0, 0, blend, alpha);
    draw_set_blend_mode(kGlowDecorBlendAdditive);
    const GMLColour base = GlowBaseColour(self, row.base);
    const GMLColour colour = merge_color(base, *row.toward->ToColour(), GlowMixAmount(row.mix));
    // At 0.2 a draw a glow frame lasts five draws. A fixed frame of 0 or more leaves the counter
    // out, as 288 does with frame 2.
    const int32_t frame = row.fixedFrame >= 0 ? row.fixedFrame : Var(self, kSlot_line_count).ToInt();
    GlowOverlay(self, *row.glow, frame, &colour, alpha);
    // The counters move after the glow, so the first draw shows the values set by create. A step
    // of 0 skips the write, so 268, whose create sets no facing or hue counter, leaves those
    // variables alone.
    if (row.lineStep != 0)
        Var(self, kSlot_line_count) += row.lineStep;
    if (row.facingStep != 0)
        Var(self, kSlot_facing) += row.facingStep;
    if (row.hueStep != 0)
        Var(self, kSlot_setpiece_counter_215) += row.hueStep;
    draw_set_blend_mode(kGlowDecorBlendNormal);
    // Needs the blend reset above: drawn additively, this layer would brighten what lies under it
    // instead of partly covering it.
    if (row.topLayer)
        GlowOverlay(self, *row.topLayer, 0, blend, kGlowTopAlpha);
}

} // namespace

std::span<const GlowDrawRow> GlowDrawRows() { return kGlowDraws; }

void obj_decor_223_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Weight 1 starts the fade with the current frame at full tint and the next one black, which
    // adds nothing.
    Var(self, kSlot_slide_progress) = 1;
    // The draw moves image_index itself at the end of a fade; an image_speed above 0 would change
    // the frame in the middle of one.
    Var(self, kSlot_image_speed) = 0;
    // A random phase, so that several instances do not pulse together.
    Var(self, kSlot_facing) = random_real(360);
}

void obj_decor_223_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    draw_set_blend_mode(kGlowDecorBlendAdditive);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    GMLVarHandle& tint = Var(self, kSlot_text_colour);
    // At facing 0 the amount is 1 and the tint light grey; at 180 it is 0 and the tint grey.
    tint = GMLVarHandle(merge_color(*c_gray.ToColour(), *c_ltgray.ToColour(), 0.5 + lengthdir_x(0.5, facing.ToReal())));
    facing += kFadePulseStep;
    GMLVarHandle& weight = Var(self, kSlot_slide_progress);
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const double x = GlowDecorReal(self, kSlot_x), y = GlowDecorReal(self, kSlot_y);
    const double xscale = GlowDecorReal(self, kSlot_image_xscale), yscale = GlowDecorReal(self, kSlot_image_yscale);
    // Never rotated: angle 0 whatever image_angle holds.
    const GMLColour current = merge_color(*c_black.ToColour(), *tint.ToColour(), weight.ToReal());
    // Weight 0.7 shows this frame at 70 percent of the tint and the next at 30. Alpha can stay 1,
    // because in additive blending a darker colour is already a fainter picture.
    draw_sprite_ext(sprite, frame.ToInt(), x, y, xscale, yscale, 0, &current, 1);
    const GMLColour next = merge_color(*c_black.ToColour(), *tint.ToColour(), 1 - weight.ToReal());
    draw_sprite_ext(sprite, Quelm::truncateToInt32(frame.ToReal() + 1), x, y, xscale, yscale, 0, &next, 1);
    draw_set_blend_mode(kGlowDecorBlendNormal);
    // The weight is reduced in doubles: it falls just below 0 after 100 reductions, so a fade lasts 101 draws.
    if (weight > 0) {
        weight -= kGlowFadeStep;
    } else {
        // At this point the next frame stands at full tint and the current one at black. Resetting
        // the weight and raising image_index together shows the same picture under the new index,
        // so nothing jumps; doing only one of them would.
        weight = 1;
        Var(self, kSlot_image_index) += 1;
    }
}

void obj_decor_268_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { Var(self, kSlot_line_count) = 0; }

void obj_decor_287_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_line_count) = 0;
    Var(self, kSlot_facing) = 0;
}

void obj_decor_637_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    obj_decor_287_create(self, other);
    Var(self, kSlot_image_speed) = 0;
}

void obj_decor_634_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_line_count) = 0;
    Var(self, kSlot_facing) = 0;
    // The host's per-step wrap makes a random frame of it.
    Var(self, kSlot_image_index) = random_real(100);
    // Without this the animation would run on from the random frame picked above.
    Var(self, kSlot_image_speed) = 0;
}

void obj_decor_289_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_line_count) = 0;
    Var(self, kSlot_setpiece_counter_215) = 0;
    // The same 0.2 as the glow's line_count step, so the sprite and its glow keep the same rate as
    // long as each step is drawn once.
    Var(self, kSlot_image_speed) = 0.2;
}

void obj_decor_268_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GlowDecorDraw(self, GlowRowOf(268)); }
void obj_decor_287_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GlowDecorDraw(self, GlowRowOf(287)); }
void obj_decor_288_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GlowDecorDraw(self, GlowRowOf(288)); }
void obj_decor_289_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GlowDecorDraw(self, GlowRowOf(289)); }

} // namespace gml
