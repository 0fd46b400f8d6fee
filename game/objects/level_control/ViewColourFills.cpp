/*
 * Fills the view with a two-colour gradient that drifts through a long cycle, for two objects. A
 * draw advances the instance's facing, works out back_colour and text_colour from it and paints
 * them; both colours are set anew each time, as object 23's flash overwrites them for a second,
 * additive fill. The flash lives on a global counter that the draw itself counts down, while
 * flash_count_previous, stored last, lets the next draw tell a flash that has just begun from one
 * under way.
 */
#include "game/objects/level_control/ViewColourFills.h"

#include "game/scripts/interface/ExtensionScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace view_colour_fills {

constexpr double kMargin = 60;
constexpr double kPhaseStep = 0.25;
constexpr double kPhaseRange = 1000;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr int32_t kMaskRedFlash = 26;

// The four flag pairs are all here, each once, so the loop in Flash matches exactly one row.
const FlashColourRow kFlashColours[] = {
    {false, true, &c_red, &c_red},
    {false, false, &c_red, &c_maroon},
    {true, true, &c_red, &c_black},
    {true, false, &c_yellow, &c_orange},
};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

bool Mask26Chosen() {
  return Global(kGlobal_mask_number) == kMaskRedFlash && Global(kGlobal_mask_chosen).ToBool();
}

bool LightingOn() { return Global(kGlobal_lighting_enabled) == 1; }

// The view and its margin, first two corners in back_colour, last two in text_colour.
void FillView(GMLObjectInstance *self) {
  const double left = View(view_xview);
  const double top = View(view_yview);
  draw_rectangle_color(left - kMargin, top - kMargin, left + View(view_wview) + kMargin,
                       top + View(view_hview) + kMargin, Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_back_colour).ToColour(), Var(self, kSlot_text_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour());
}

// The back colour both objects cycle: merge(base, merge(merge(p, q, ..3.12 f), r, ..1.73 f), ..1.73 f).
GMLColour CycledBack(const GMLColour &base, const GMLColour &p, const GMLColour &q, const GMLColour &r, double f) {
  // The weights limit the mix: r gets 0 to a quarter, base at most a half, and both move with the
  // same sine, so r is strongest when base is gone. At phase steps of 0.25 the swing between p and
  // q takes about 460 draws and the other about 830.
  const GMLColour pair = merge_color(p, q, 0.5 + lengthdir_x(0.5, 3.12 * f));
  const GMLColour tinted = merge_color(pair, r, 0.125 + lengthdir_y(0.125, 1.73 * f));
  return merge_color(base, tinted, 0.75 + lengthdir_y(0.25, 1.73 * f));
}

double AdvancePhase(GMLObjectInstance *self) {
  GMLVarHandle &phase = Var(self, kSlot_facing);
  phase += kPhaseStep;
  return phase.ToReal();
}

void Flash(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &counter = Global(kGlobal_enemy_amount_583);
  if (!(counter > 0))
    return;
  // A count at or below 0 in the previous draw means the flash begins now, so the blink is started
  // once and not on each draw.
  if (Var(self, kSlot_flash_count_previous) <= 0 && LightingOn())
    scr_lighting_death_blink(self, other);
  counter -= 1;
  if (counter <= 0 && LightingOn())
    scr_lighting_rotate_pink(self, other);
  draw_set_blend_mode(kBlendAdditive);
  GMLVarHandle &share = Var(self, kSlot_slide_progress);
  // Keeps the quarter steps within one unit: counts 5, 4, 3, 2 and 1 give 0.25, 1, 0.75, 0.5 and
  // 0.25. A share of 1 is black and adds nothing, so the light builds up over four draws, drops
  // and builds up again; the last draw, at count 0, shows the full colours.
  share = counter.ToReal() * 0.25;
  while (share > 1)
    share -= 1;
  const bool yellow = !(Global(kGlobal_screen_flag_663) == 0);
  const bool mask = Mask26Chosen();
  for (const FlashColourRow &row : kFlashColours) {
    if (row.yellowFlag != yellow || row.mask26 != mask)
      continue;
    const double s = share.ToReal();
    Var(self, kSlot_back_colour).SetColour(merge_color(Colour(*row.back), Colour(c_black), s));
    Var(self, kSlot_text_colour).SetColour(merge_color(Colour(*row.text), Colour(c_black), s));
  }
  FillView(self);
  draw_set_blend_mode(kBlendNormal);
}

} // namespace view_colour_fills

std::span<const FlashColourRow> FlashColourRows() { return view_colour_fills::kFlashColours; }

void obj_overlay_23_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace view_colour_fills;
  Var(self, kSlot_facing) = random_real(kPhaseRange);
  if (Global(kGlobal_lighting_enabled).ToBool())
    scr_lighting_rotate_pink(self, other);
  // Taking over the current count keeps a flash already running from being taken for a new one in
  // the first draw.
  Var(self, kSlot_flash_count_previous) = Global(kGlobal_enemy_amount_583);
}

void obj_overlay_313_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace view_colour_fills;
  Var(self, kSlot_facing) = random_real(kPhaseRange);
  if (Global(kGlobal_lighting_enabled).ToBool())
    scr_lighting_rotate_yellow(self, other);
}

void obj_overlay_23_draw(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace view_colour_fills;
  const double f = AdvancePhase(self);
  const bool mask = Mask26Chosen();
  Var(self, kSlot_text_colour) = c_black;
  Var(self, kSlot_back_colour)
      .SetColour(CycledBack(Colour(c_black), Colour(mask ? c_red : c_fuchsia), Colour(mask ? c_black : c_aqua),
                            Colour(c_red), f));
  FillView(self);
  Flash(self, other);
  Var(self, kSlot_flash_count_previous) = Global(kGlobal_enemy_amount_583);
}

void obj_overlay_313_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace view_colour_fills;
  const double f = AdvancePhase(self);
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(Colour(c_white), Colour(c_yellow), 0.5 + lengthdir_x(0.5, 2.1245 * f)));
  Var(self, kSlot_back_colour)
      .SetColour(CycledBack(Colour(c_white), Colour(c_yellow), Colour(c_fuchsia), Colour(c_aqua), f));
  FillView(self);
}

} // namespace gml
