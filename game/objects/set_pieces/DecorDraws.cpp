/*
 * Sets up one decor piece with a random, lasting look and draws another as a flickering
 * subtractive sprite.
 */
#include "game/objects/set_pieces/DecorDraws.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kDecorBlendNormal = 0, kDecorBlendSubtractive = 2;
constexpr double kDecorTintGrey = 0.2;
constexpr double kDecorFrames463 = 2;

double DecorDrawReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

} // namespace

void obj_decor_463_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_angle) = random_real(360);
    // The draw lies between 0 and 2, so the floor gives frame 0 or 1 with equal chance: 1.7
    // becomes 1.
    Var(self, kSlot_image_index) = floor(random_real(kDecorFrames463));
    Var(self, kSlot_image_speed) = 0;
}

void obj_decor_468_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    draw_set_blend_mode(kDecorBlendSubtractive);
    // One fifth of the way from white to light grey, about 242 of 255 per channel; the random
    // merge below stays between that and white, so the flicker is slight.
    const GMLColour faint = merge_color(*c_white.ToColour(), *c_ltgray.ToColour(), kDecorTintGrey);
    const GMLColour tint = merge_color(*c_white.ToColour(), faint, random_real(1));
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    DecorDrawReal(self, kSlot_x), DecorDrawReal(self, kSlot_y), DecorDrawReal(self, kSlot_image_xscale),
                    DecorDrawReal(self, kSlot_image_yscale), DecorDrawReal(self, kSlot_image_angle), &tint,
                    DecorDrawReal(self, kSlot_image_alpha));
    // The blend mode is global drawing state; left subtractive, it would affect whatever is drawn
    // next.
    draw_set_blend_mode(kDecorBlendNormal);
}

} // namespace gml
