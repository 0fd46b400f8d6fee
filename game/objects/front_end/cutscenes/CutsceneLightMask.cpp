/*
 * Darkens a room by subtracting a room-sized mask from the screen, and cycles the colour of the
 * lights cut out of that mask. The mask lives in global.view_surface: the create makes it, the
 * step repaints it from a fresh fill, and the draw lays it over the room. The brighter a spot of
 * the mask, the darker the screen under it, so a light is a patch taken out of the fill. The
 * lights mix their own current_colour, which the mask's step reads for their pools.
 */
#include "game/objects/front_end/cutscenes/CutsceneLightMask.h"

#include <cmath>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace cutscene_light_mask {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kMaskHue = 155;
constexpr double kPhaseStep = 4;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }

// A pool of the light's own size factor: the centre colour's random term is drawn before the radius's.
void LightPool(GMLObjectInstance *light, const GMLColour &colour) {
  const GMLColour centre = merge_color(Colour(c_black), colour, 0.9 + random_real(0.1));
  const double radius = Var(light, kSlot_fade_amount).ToReal() * (2 + random_real(0.1));
  // The black rim subtracts nothing, so the pool fades into the fill without an edge. A
  // fade_amount of 20 gives a radius of 40 to 42, drawn anew each step, hence the flicker.
  draw_circle_color(Var(light, kSlot_x).ToReal(), Var(light, kSlot_y).ToReal(), radius, &centre,
                    c_black.ToColour());
}

void LightColour(GMLObjectInstance *self) {
  // At phase 0 both waves peak: the pair is wholly text_colour, then mixed half and half with
  // screen_colour_200. At phase 180 the slower wave is 0 and the pair shows alone.
  const double phase = Var(self, kSlot_facing).ToReal();
  const GMLColour pair = merge_color(Colour(Var(self, kSlot_back_colour)), Colour(Var(self, kSlot_text_colour)),
                                     lengthdir_x(0.5, phase * 2.474) + 0.5);
  Var(self, kSlot_current_colour)
      .SetColour(merge_color(pair, Colour(Var(self, kSlot_screen_colour_200)), lengthdir_x(0.25, phase) + 0.25));
}

} // namespace cutscene_light_mask

void obj_cutscene_177_create(GMLObjectInstance *, GMLObjectInstance *) {
  GMLVarHandle &mask = Global(kGlobal_view_surface);
  surface_free(mask.ToSurface());
  surface_create(mask, room_width.ToReal(), room_height.ToReal());
  surface_set_target(mask.ToSurface());
  draw_clear_alpha(c_white.ToColour(), 1);
  surface_reset_target();
}

void obj_cutscene_177_step(GMLObjectInstance *, GMLObjectInstance *) {
  using namespace cutscene_light_mask;
  GMLResourceRef *mask = Global(kGlobal_view_surface).ToSurface();
  if (!surface_exists(mask))
    return;
  surface_set_target(mask);
  // The value's random term comes before the saturation's.
  const int32_t value = int32_t(std::trunc(250 + random_real(5)));
  const int32_t saturation = int32_t(std::trunc(5 - random_real(5)));
  const GMLColour fill = make_color_hsv(kMaskHue, saturation, value);
  draw_clear_alpha(&fill, 1);
  // Set after the clear, so the pools cut into this step's fill and do not add up over steps.
  draw_set_blend_mode(kBlendSubtractive);
  With(obj_cutscene_part_178,
       [](GMLObjectInstance *light) { LightPool(light, Colour(Var(light, kSlot_current_colour))); });
  With(obj_decor_147, [](GMLObjectInstance *light) { LightPool(light, Colour(c_white)); });
  With(obj_player_parent, [](GMLObjectInstance *player) {
    const double radius = 32 + random_real(4);
    draw_circle_color(Var(player, kSlot_x).ToReal(), Var(player, kSlot_y).ToReal(), radius, c_gray.ToColour(),
                      c_black.ToColour());
  });
  draw_set_blend_mode(kBlendNormal);
  surface_reset_target();
}

void obj_cutscene_177_draw(GMLObjectInstance *, GMLObjectInstance *) {
  using namespace cutscene_light_mask;
  draw_set_blend_mode(kBlendSubtractive);
  // Drawn at 0, 0 because the pools were painted at plain room positions, with no view offset.
  draw_surface(Global(kGlobal_view_surface).ToSurface(), 0, 0);
  draw_set_blend_mode(kBlendNormal);
}

void obj_cutscene_part_178_create(GMLObjectInstance *self, GMLObjectInstance *) {
  // The phase comes first, since LightColour reads it.
  Var(self, kSlot_facing) = 0;
  cutscene_light_mask::LightColour(self);
}

void obj_cutscene_part_178_step(GMLObjectInstance *self, GMLObjectInstance *) {
  cutscene_light_mask::LightColour(self);
  Var(self, kSlot_facing) += cutscene_light_mask::kPhaseStep;
}

} // namespace gml
