/*
 * Draws a figure in three layers: a black copy one pixel right and down as its shadow, the sprite
 * itself, and on top the frame of spr_237 chosen by worn_mask. The mask shares the figure's
 * position, scale, angle, blend and alpha, so it follows every change made to the figure.
 */
#include "game/objects/front_end/title/MaskedFigureDecor.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void obj_decor_154_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  GMLSpriteRef *figure = Var(self, kSlot_sprite_index).ToSprite();
  const int32_t frame = Var(self, kSlot_image_index).ToInt();
  const double x = Var(self, kSlot_x).ToReal();
  const double y = Var(self, kSlot_y).ToReal();
  const double xscale = Var(self, kSlot_image_xscale).ToReal();
  const double yscale = Var(self, kSlot_image_yscale).ToReal();
  const double angle = Var(self, kSlot_image_angle).ToReal();
  const GMLColour *blend = Var(self, kSlot_image_blend).ToColour();
  const double alpha = Var(self, kSlot_image_alpha).ToReal();
  // Drawn first to lie underneath; its alpha is fixed at 0.5 and doesn't follow image_alpha.
  draw_sprite_ext(figure, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), 0.5);
  draw_sprite_ext(figure, frame, x, y, xscale, yscale, angle, blend, alpha);
  // An unset worn_mask reads as 0: the first mask frame.
  draw_sprite_ext(spr_237.ToSprite(), Var(self, kSlot_worn_mask).ToInt(), x, y, xscale, yscale, angle, blend,
                  alpha);
}

} // namespace gml
