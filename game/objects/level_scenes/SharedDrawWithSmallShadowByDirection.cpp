/*
 * Draws a sprite twice from the same frame, scale and angle, so the shadow keeps the exact outline
 * of the figure above it.
 */
#include "game/objects/level_scenes/SharedDrawWithSmallShadowByDirection.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

void shared_draw_with_small_shadow_by_direction(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    constexpr double kShadowAlpha = 0.5;
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double course = Var(self, kSlot_direction).ToReal();
    // The shadow goes first, to lie under the figure. Its alpha is fixed at 0.5 and does not
    // follow image_alpha, so a fading figure keeps the same shadow.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, course, c_black.ToColour(), kShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, course, Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
}

} // namespace gml
