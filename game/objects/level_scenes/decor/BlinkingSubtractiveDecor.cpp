/*
 * Runs two unrelated decors. The first alternates between animating and resting, with alarm 0
 * flipping the state and setting itself again, so create must run once to start the chain. The
 * second draws its sprite with subtractive blending and counts its draws.
 */
#include "game/objects/level_scenes/decor/BlinkingSubtractiveDecor.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kBlinkingRate = 0.1;
constexpr int32_t kBlinkingBlendNormal = 0, kBlinkingBlendSubtractive = 2;

// An alarm fires once, so create and each alarm event must call this. The wait runs from 100 up to
// 200 steps.
void BlinkingNextPhase(GMLObjectInstance* self) { Var(self, kSlot_alarm).Index(0) = random_real(100) + 100; }

} // namespace

void obj_effect_792_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = kBlinkingRate;
    BlinkingNextPhase(self);
}

void obj_effect_792_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Compared with exactly 0.1: any other rate, however near, starts the animation again.
    GMLVarHandle& rate = Var(self, kSlot_image_speed);
    if (rate == kBlinkingRate) {
        rate = 0;
        // Without this the rest would freeze on whatever frame the burst had reached.
        Var(self, kSlot_image_index) = 0;
    } else {
        rate = kBlinkingRate;
    }
    BlinkingNextPhase(self);
}

void shared_create_subtractive_decor(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_facing) = 0;
}

void shared_draw_subtractive(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    draw_set_blend_mode(kBlinkingBlendSubtractive);
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), Var(self, kSlot_image_xscale).ToReal(),
                    Var(self, kSlot_image_yscale).ToReal(), Var(self, kSlot_image_angle).ToReal(),
                    c_white.ToColour(), Var(self, kSlot_image_alpha).ToReal());
    Var(self, kSlot_facing) += 1;
    // The blend mode is global drawing state: left subtractive, it would also darken what is drawn
    // next.
    draw_set_blend_mode(kBlinkingBlendNormal);
}

} // namespace gml
