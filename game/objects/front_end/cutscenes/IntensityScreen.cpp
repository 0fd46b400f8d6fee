/*
 * Draws a screen whose glow and moving strip follow one intensity value, with the dialogue overlay
 * on top, and walks the player out at the left edge. The create prepares global.decal_surface and
 * sets the intensity to rest; the draw lowers any higher value back to rest, so its fading follows
 * draws, not steps. The step takes over once the player is near the edge and then asks the level
 * controllers for room 115. The draw works first in port units for the glow, then in view units
 * for the rest.
 */
#include "game/objects/front_end/cutscenes/IntensityScreen.h"

#include <cmath>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/DialogueOverlay.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace intensity_screen {

constexpr double kRestingIntensity = 0.1;
constexpr double kDecay = 0.005;
constexpr double kStripStep = 0.25;
constexpr double kStripWidth = 400;
constexpr double kWalkOffFrom = 32;
constexpr double kWalkedOff = -32;
constexpr double kWalkStep = 1.5;
constexpr double kBarsResting = 15;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr int32_t kBlendSubtractive = 2;

double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

// One 311's share of the overlay: bars, dialogue panel, fade and its action, title card, scan lines, vignette.
void OverlayOn(GMLObjectInstance *controller, GMLObjectInstance *screen, const DialogueOverlayRow &row) {
  // The bars counter rises by 1 per draw and stops at 15. It belongs to the controller, whereas
  // the angle below is global and advances once per controller.
  GMLVarHandle &bars = Var(controller, kSlot_screen_counter_104);
  if (bars < kBarsResting)
    bars += 1;
  Global(kGlobal_temp_angle) += 1;
  DrawDialoguePanel(controller, row);
  RunDialogueFade(controller, screen, row);
  Var(controller, kSlot_screen_counter_187) += 1;
  DrawTitleCard(controller, row);
  // The scan lines and vignette come last so that they also darken the panel and the title card.
  draw_set_blend_mode(kBlendSubtractive);
  DrawScanLines(controller, ScanLineDraw::TileThenOffset);
  DrawVignette();
  draw_set_blend_mode(kBlendNormal);
}

} // namespace intensity_screen

void obj_screen_312_create(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace intensity_screen;
  draw_clear_alpha(c_black.ToColour(), 1);
  GMLVarHandle &decals = Global(kGlobal_decal_surface);
  surface_free(decals.ToSurface());
  surface_create(decals, View(view_wport), View(view_hport));
  surface_set_target(decals.ToSurface());
  const GMLColour clear = make_color_hsv(0, 0, 2);
  // Alpha 0 leaves the new surface empty; a fresh surface has no defined contents.
  draw_clear_alpha(&clear, 0);
  surface_reset_target();
  Var(self, kSlot_screen_value_164) = kRestingIntensity;
  Var(self, kSlot_overlay_frame) = 0;
}

void obj_screen_312_step(GMLObjectInstance *, GMLObjectInstance *) {
  using namespace intensity_screen;
  // Without a player the first x reads 0, and nothing changes.
  if (FirstOf(obj_player_parent, kSlot_x) < kWalkOffFrom) {
    // From 31.5 the player needs 43 steps of 1.5 to reach -33, the first position below -32. The
    // exit test follows the move, so it fires in that same step.
    With(obj_player_parent, [](GMLObjectInstance *player) {
      Var(player, kSlot_show_talk_indicator) = 0;
      Var(player, kSlot_x) -= kWalkStep;
      Var(player, kSlot_image_index) += 0.2;
      Var(player, kSlot_player_flag_99) += 0.3;
    });
    // Kept: asked again every step, so each step gives the fade 9 back.
    if (FirstOf(obj_player_parent, kSlot_x) < kWalkedOff) {
      With(obj_level_controller, [](GMLObjectInstance *controller) {
        Var(controller, kSlot_menu_locked) = 1;
        Var(controller, kSlot_slide_progress) += 9;
        Var(controller, kSlot_menu_room_151) = 1;
        Var(controller, kSlot_target_room) = rm_115;
        Var(controller, kSlot_menu_flag_168) = 0;
      });
    }
  }
  draw_set_color(c_white.ToColour());
}

void obj_screen_312_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace intensity_screen;
  const double portW = View(view_wport);
  const double portH = View(view_hport);
  d3d_set_projection_ortho(0, 0, portW, portH, 0);
  GMLVarHandle &intensity = Var(self, kSlot_screen_value_164);
  // Going from 1 to the resting 0.1 takes about 180 draws.
  if (intensity > kRestingIntensity)
    intensity -= kDecay;
  const double level = intensity.ToReal();
  draw_set_blend_mode(kBlendAdditive);
  // At rest the rim value is 12 (255 x 0.1 x 0.5, cut down), at full intensity 127. The black
  // centre adds nothing, so the light gathers towards the edges. The radius of 0.75 widths reaches
  // past the corners unless the port is clearly taller than wide.
  const GMLColour rim = make_color_hsv(0, 0, int32_t(std::trunc(255 * level * 0.5)));
  draw_circle_color(portW / 2, portH / 2, portW * 0.75, c_black.ToColour(), &rim);
  GMLVarHandle &frame = Var(self, kSlot_overlay_frame);
  // A quarter per draw, so the strip's image changes every fourth draw.
  frame += kStripStep;
  const double w = View(view_wview);
  const double h = View(view_hview);
  // Must precede the strip and the overlay, which are laid out in view units.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  GMLVarHandle &stretch = Var(self, kSlot_overlay_xscale);
  // A view 480 wide stretches the strip by 1.2.
  stretch = w / kStripWidth;
  const GMLColour strip = merge_color(*c_black.ToColour(), *c_ltgray.ToColour(), level * 0.5);
  draw_sprite_ext(spr_563.ToSprite(), frame.ToInt(), 0, 0, stretch.ToReal(), 1, 0, &strip, 1);
  // Back to normal before the overlay, whose panel would otherwise be added to the picture.
  draw_set_blend_mode(kBlendNormal);
  const DialogueOverlayRow &row = DialogueOverlayOf(312);
  With(obj_level_controller_311,
       [self, &row](GMLObjectInstance *controller) { OverlayOn(controller, self, row); });
}

} // namespace gml
