/*
 * Draws an instance's sprite twice from one reading of its slots, so shadow and body share frame,
 * scale and angle.
 */
#include "game/objects/effects/SharedDrawWithSmallShadow.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {

constexpr double kSmallShadowAlpha = 0.5;

} // namespace

void shared_draw_with_small_shadow(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double angle = Var(self, kSlot_image_angle).ToReal();
    // The shadow must come first so that the body covers it. Its alpha is fixed, so lowering
    // image_alpha fades the body but not the shadow.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kSmallShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
}

} // namespace gml
