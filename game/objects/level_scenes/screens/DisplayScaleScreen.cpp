/*
 * Runs an adjustment page that moves global.display_scale in steps of 0.01 and draws a prompt with
 * markers on the view's edges. The create event keeps the starting scale; after that the key press
 * events are what change the global. The step event only turns pad input into those same key
 * presses, so the limits and sounds live in one place for keyboard and pad. A latch per pad row,
 * kept on the instance, stays set for as long as the input is held. Drawing reads the view's size
 * and never touches the scale.
 */
#include "game/objects/level_scenes/screens/DisplayScaleScreen.h"

#include <string>

#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace display_scale {

constexpr int32_t kUpKey = 38;
constexpr int32_t kDownKey = 40;
constexpr double kScaleStep = 0.01;
constexpr double kSmallestAbove = 0.85; // a change must stay above this
constexpr double kLargest = 1;
constexpr int32_t kPadConfirmA =
    11; // global.menu_value_600 naming the A button
constexpr int32_t kPromptText = 1872;
constexpr int32_t kNameA = 1840;
constexpr int32_t kNameB = 1841;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignTop = 3;
constexpr double kPromptBelow = 30;

// Down comes first, so if both directions are pressed in one step the scale is lowered and then
// raised. Each row needs its own latch slot, or letting go of one direction would re-arm the
// other.
const DisplayScalePadRow kPadRows[] = {
    {9, 3, kSlot_input_latch_f, kDownKey},
    {10, 4, kSlot_input_latch_g, kUpKey},
};

// One marker at the middle of each edge, pointing inward.
struct EdgeMarker {
  double x; // of the view's width
  double y; // of the view's height
  double angle;
};
const EdgeMarker kMarkers[] = {
    {0.5, 0, 0}, {0.5, 1, 180}, {0, 0.5, 90}, {1, 0.5, -90}};

bool PadHeld(GMLObjectInstance *self, GMLObjectInstance *other,
             int32_t button) {
  // The button number is turned into a mask first, since the check works on masks; the pad asked
  // is number 0.
  return scr_pad_check_button(
             self, other, GMLVarHandle(0),
             scr_pad_button_mask(self, other, GMLVarHandle(button)))
      .ToBool();
}

double ViewSize(const GMLVarHandle &array) {
  return array.ReadIndex(0).ToReal();
}

} // namespace display_scale

std::span<const DisplayScalePadRow> DisplayScalePadRows() {
  return display_scale::kPadRows;
}

void obj_display_scale_screen_create(GMLObjectInstance *self,
                                     GMLObjectInstance *) {
  Var(self, kSlot_scene_value_522) = Global(kGlobal_display_scale);
}

void obj_display_scale_screen_step(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  // Outside gamepad mode the latches are left as they are, neither set nor cleared.
  if (!Global(kGlobal_gamepad_mode).ToBool())
    return;
  for (const DisplayScalePadRow &row : display_scale::kPadRows) {
    GMLVarHandle &latch = Var(self, row.latchSlot);
    // The d-pad side is read only while the shoulder is not held.
    const bool held = display_scale::PadHeld(self, other, row.shoulder) ||
                      display_scale::PadHeld(self, other, row.dpad);
    // Only letting go of both inputs re-arms the row; sliding from shoulder to d-pad without a gap
    // still counts as one hold.
    if (!held) {
      latch = 0;
      continue;
    }
    if (latch == 0) {
      event_perform(self, other, eGMLEvent_KeyPress, row.key);
      latch = 1;
    }
  }
}

void obj_display_scale_screen_key_press_down(GMLObjectInstance *,
                                             GMLObjectInstance *) {
  GMLVarHandle &scale = Global(kGlobal_display_scale);
  // Kept as the page has it: reals after repeated steps, so from 1.0 the
  // lowest reached is 0.8599999999999999 and 0.85 itself never.
  if (!(scale - display_scale::kScaleStep > display_scale::kSmallestAbove))
    return;
  scale -= display_scale::kScaleStep;
  sound_play(snd_75.ToSound());
}

void obj_display_scale_screen_key_press_up(GMLObjectInstance *,
                                           GMLObjectInstance *) {
  GMLVarHandle &scale = Global(kGlobal_display_scale);
  // The sum is tested before anything is written: 0.995 would become 1.005, so it stays 0.995 and
  // no sound plays.
  if (!(scale + display_scale::kScaleStep <= display_scale::kLargest))
    return;
  sound_play(snd_74.ToSound());
  scale += display_scale::kScaleStep;
}

void obj_display_scale_screen_draw(GMLObjectInstance *, GMLObjectInstance *) {
  draw_set_font(fnt_2.ToFont());
  draw_set_halign(display_scale::kAlignCentre);
  draw_set_valign(display_scale::kAlignTop);
  // One test decides both names, so the accept and back prompts can never show the same button id.
  const bool confirmIsA =
      Global(kGlobal_menu_value_600) == display_scale::kPadConfirmA;
  const std::u16string accept =
      GameText(confirmIsA ? display_scale::kNameA : display_scale::kNameB);
  const std::u16string back =
      GameText(confirmIsA ? display_scale::kNameB : display_scale::kNameA);
  const std::u16string prompt = string_replace_all(
      string_replace_all(GameText(display_scale::kPromptText),
                         u"%ACCEPT_BUTTON%", accept),
      u"%BACK_BUTTON%", back);
  const double w = display_scale::ViewSize(view_wview);
  const double h = display_scale::ViewSize(view_hview);
  draw_set_color(c_black.ToColour());
  // The black copy goes first, one pixel right and down, so the white text lies over it as a
  // shadow. In a 320 by 240 view the text is at (160, 150) and the shadow at (161, 151).
  draw_text(w / 2 + 1, h / 2 + display_scale::kPromptBelow + 1, prompt);
  draw_set_color(c_white.ToColour());
  draw_text(w / 2, h / 2 + display_scale::kPromptBelow, prompt);

  // The markers are placed by fractions of the view, so the origin is moved to (0, 0) first.
  d3d_set_projection_ortho(0, 0, w, h, 0);
  for (const display_scale::EdgeMarker &marker : display_scale::kMarkers)
    draw_sprite_ext(spr_1481.ToSprite(), 0, w * marker.x, h * marker.y, 1, 1,
                    marker.angle, c_white.ToColour(), 1);
  // Puts back the projection from the view's own position and angle, or whatever is drawn next in
  // this view would be shifted.
  d3d_set_projection_ortho(display_scale::ViewSize(view_xview),
                           display_scale::ViewSize(view_yview), w, h,
                           display_scale::ViewSize(view_angle));
}

} // namespace gml
