/*
 * Paints the summary panel into the global view surface once a step and takes the player's
 * confirm. Each step clears the surface, paints the header, advances the reveal and paints the
 * stack of revealed lines; below it comes the next line as a stamp or, when none is left, the
 * grade. Showing the grade raises a flag that brings up the title and lets the mouse confirm. The
 * helpers share scratch slots and set them before use, while font and alignment carry over from
 * one helper to the next, so the order of the calls matters.
 */
#include <string>

#include "game/objects/front_end/results/GradeResultsScreen.h"
#include "game/objects/front_end/dressing/PadSkipLatch.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/PadConfirms.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace graded_panel {

constexpr int32_t kPadStart = 5;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kAlignRight = 2;
constexpr double kLayoutWidth = 400;
constexpr int32_t kRedLines = 7;
constexpr double kBlocksTop = 22;
constexpr int32_t kLevelText = 1647;
constexpr int32_t kTimeText = 1573;
constexpr int32_t kBestText = 1605;
constexpr int32_t kScoreText = 1649;
constexpr int32_t kTitleText = 1650;
constexpr int32_t kGradeCaptionText = 1606;
constexpr double kRevealAngle = 180;
constexpr double kRevealStep = 18;
constexpr int32_t kStackedLines = 13;
constexpr double kStackBottom = 190;
constexpr double kStackSpacing = 12;
constexpr double kCaptionEnd = 280;
constexpr double kCaptionStep = 10;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}
void SetColour(const GMLColour &colour) { draw_set_color(&colour); }
const std::u16string kQuote = u"\"";

int32_t StatsCount() { return ds_list_size(Global(kGlobal_stats_list).ToList()); }
GMLVarHandle StatsLine(const GMLVarHandle &k) {
  return ds_list_find_value(Global(kGlobal_stats_list).ToList(), k);
}

// Either of two buttons counts, the fixed one or the one held in the global. What a press leads to
// is left to scr_results_confirm.
void ReadPad(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!(Global(kGlobal_gamepad_mode) == 1))
    return;
  const GMLVarHandle buttons[] = {GMLVarHandle(kPadStart),
                                  Global(kGlobal_menu_value_600)};
  if (PadButtonsPressed(self, other, buttons))
    scr_results_confirm(self, other);
}

// The lines lie 3 apart, at y 12 to 30. Each is 35 degrees further in phase than the one above, so
// the glow at the left ends wanders through the rows instead of pulsing in all of them together.
void PaintRedLines(double p) {
  const double w = View(view_wview);
  for (int32_t i = 0; i < kRedLines; ++i) {
    const double d = p * 4 + i * 35;
    const double y = 12 + 3 * i;
    const GMLColour left = merge_color(Colour(c_black), Colour(c_maroon),
                                       lengthdir_x(0.25, d) + 0.25);
    const GMLColour right = merge_color(Colour(c_black), Colour(c_maroon),
                                        lengthdir_x(0.25, d) + 0.25 + 180);
    draw_line_color(0, y, w, y, &left, &right);
  }
}

void PaintTopBlocks(GMLObjectInstance *self, double s, double p) {
  draw_set_halign(kAlignLeft);
  draw_set_valign(kAlignMiddle);
  // The # breaks the drawn text into two lines. The time shows whole seconds of 60 steps, rounded
  // down: 3599 steps give 59s.
  const std::u16string left =
      GameText(kLevelText) + u" " + kQuote + string(Var(self, kSlot_item_sprites)) +
      kQuote + u"#" + GameText(kTimeText) + u" " +
      string(GMLVarHandle(floor(Real(self, kSlot_level_steps) / 60))) + u"s";
  SetColour(merge_color(Colour(c_dkgray), Colour(c_gray),
                        lengthdir_x(0.5, p * 10) + 0.5));
  draw_text(11 * s + 1, kBlocksTop, left);
  // The block is drawn twice, one pixel apart and half a turn apart in phase: while the lower copy
  // is fully gray, this upper one is fully dark gray.
  SetColour(merge_color(Colour(c_dkgray), Colour(c_gray),
                        lengthdir_x(0.5, p * 10 + 180) + 0.5));
  draw_text(11 * s, kBlocksTop, left);

  draw_set_halign(kAlignRight);
  const std::u16string right =
      GameText(kBestText) + u" " + string(Var(self, kSlot_best_score)) + u"#" +
      GameText(kScoreText) + u" " + string(Var(self, kSlot_shown_score));
  SetColour(merge_color(Colour(c_yellow), Colour(c_olive),
                        lengthdir_x(0.5, p * 10 + 180) + 0.5));
  draw_text(387 * s, kBlocksTop, right);
  SetColour(merge_color(Colour(c_yellow), Colour(c_orange),
                        lengthdir_x(0.5, p * 10) + 0.5));
  draw_text(387 * s + 1, kBlocksTop, right);

  // Set before the early return, because the stack, the stamp and the grade caption all count on
  // centred text.
  draw_set_halign(kAlignCentre);
  // RevealGrade raises this flag later in the step than this test, so the title first appears one
  // step after the grade.
  if (!(Var(self, kSlot_screen_flag_358) == 1))
    return;
  const std::u16string title = GameText(kTitleText) + u"#" + kQuote +
                               string(Var(self, kSlot_enemy_type)) + kQuote;
  SetColour(merge_color(Colour(c_lime), Colour(c_green),
                        lengthdir_x(0.5, p * 10) + 0.5));
  draw_text(200 * s, kBlocksTop, title);
  SetColour(merge_color(Colour(c_lime), Colour(c_green),
                        lengthdir_x(0.5, p * 10 + 180) + 0.5));
  draw_text(200 * s - 1, kBlocksTop, title);
}

// One more line every 11 steps: facing climbs to 180 by 18, then a line is
// revealed and facing starts again from 0.
void AdvanceReveal(GMLObjectInstance *self) {
  GMLVarHandle &facing = Var(self, kSlot_facing);
  if (facing < kRevealAngle) {
    facing += kRevealStep;
    return;
  }
  GMLVarHandle &reached = Var(self, kSlot_line_index);
  // The count stops at the size of the list, so it is both the number of lines revealed and the
  // index of the next one.
  if (reached < StatsCount())
    reached += 1;
  // Restarts even when no line is left, since the sway of the view runs on this counter as well.
  facing = 0;
}

// The newest 13 revealed lines, newest at the bottom (row 0 at y 190).
void PaintStack(GMLObjectInstance *self, double s, double q) {
  // Scratch only: PaintStamp uses the same slot for its number of copies.
  GMLVarHandle &shown = Var(self, kSlot_screen_position_188);
  shown = Var(self, kSlot_line_index);
  if (shown > kStackedLines)
    shown = kStackedLines;
  GMLVarHandle &row = Var(self, kSlot_screen_counter_132);
  row = 0;
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  // With 20 lines revealed k runs from 19 down to 7, at y 190 up to 46. With none revealed it is
  // -1, but then shown is 0 and the loop does not run.
  k = Var(self, kSlot_line_index) - 1;
  GMLVarHandle &text = Var(self, kSlot_screen_text_198);
  for (int32_t j = 0; j < shown; ++j) {
    const double n = k.ToReal();
    // The phases depend on the list index n and not on the row, so a line keeps its own place in
    // the colour wave while newer ones push it up.
    SetColour(merge_color(merge_color(Colour(c_white), Colour(c_aqua),
                                      lengthdir_x(0.5, q + 20 * n) + 0.5),
                          Colour(c_teal), lengthdir_x(0.5, q + 30 * n) + 0.5));
    text = StatsLine(k);
    const std::u16string line = string(text);
    // Centred text moved left by half its width ends at 350 s, which lines up the right edges; the
    // wobble shifts each line by at most 3 either way.
    draw_text(350 * s - string_width(line) * 0.5 + lengthdir_x(3, q + 40 * n),
              kStackBottom - kStackSpacing * row.ToReal(), line);
    k -= 1;
    row += 1;
  }
}

// The line to come as a stamp of 1 to 20 copies, each a little lower and
// larger.
void PaintStamp(GMLObjectInstance *self, double s, double q) {
  GMLVarHandle &copies = Var(self, kSlot_screen_position_188);
  // Facing 0 gives 1 copy, 18 gives 6.87 and so 7 passes of the loop, 90 gives the full 20 and 180
  // gives 1 again, so the stamp swells and shrinks before its line joins the stack.
  copies = abs(lengthdir_y(19, Real(self, kSlot_facing))) + 1;
  GMLVarHandle &text = Var(self, kSlot_screen_text_198);
  // The step calls this only while the count is below the list size, so the index names a line
  // that exists and is not yet in the stack.
  text = StatsLine(Var(self, kSlot_line_index));
  const std::u16string line = string(text);
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  k = 0;
  draw_set_font(fnt_53.ToFont());
  for (int32_t j = 0; j < copies; ++j) {
    const double n = k.ToReal();
    // The outermost amount is the number of copies over 20, which moves the stamp from olive and
    // orange towards yellow and white as it swells.
    SetColour(merge_color(
        merge_color(Colour(c_olive), Colour(c_orange),
                    lengthdir_x(0.5, 3 * q) + 0.5),
        merge_color(Colour(c_yellow), Colour(c_white),
                    lengthdir_x(0.25, 2 * q) + 0.75),
        copies.ToReal() / 20));
    // 0.325 is half of the width scale 0.65, so the first copy ends at 350 s like the lines of the
    // stack. The copy with n 19 lies 1.9 lower and is scaled 0.745 by 1.475.
    draw_text_transformed(350 * s - string_width(line) * 0.325, 210 + 0.1 * n,
                          line, 0.65 + 0.005 * n, 1 + 0.025 * n, 0);
    k += 1;
  }
}

// Runs once, since PaintGrade calls it only while the flag is 0 and the flag is raised here. The
// last line starts the white flash, which the draw event then fades.
void RevealGrade(GMLObjectInstance *self, GMLObjectInstance *other) {
  Var(self, kSlot_screen_flag_358) = 1;
  if (Var(self, kSlot_grade_text) == GMLVarHandle(u"A+"))
    scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_ACED_IT"));
  scr_check_achievement_get_a_life(self, other);
  Var(self, kSlot_setpiece_flag_161) = 1;
}

void PaintGrade(GMLObjectInstance *self, GMLObjectInstance *other, double s,
                double q) {
  GMLVarHandle &captionX = Var(self, kSlot_grade_caption_x);
  // From -10 by tens the caption takes 29 steps to reach 280, and the reveal follows on the next
  // one. The slide begins only when no line is left to reveal, at once if the list is empty.
  if (captionX < kCaptionEnd)
    captionX += kCaptionStep;
  else if (Var(self, kSlot_screen_flag_358) == 0)
    RevealGrade(self, other);
  draw_set_font(fnt_15.ToFont());
  GMLVarHandle &text = Var(self, kSlot_screen_text_198);
  text = GameText(kGradeCaptionText);
  const std::u16string caption = string(text);
  SetColour(merge_color(Colour(c_yellow), Colour(c_white),
                        lengthdir_x(0.5, 3 * q) + 0.5));
  // Moving centred text left by half its width makes captionX the caption's right edge.
  draw_text_transformed(captionX.ToReal() - string_width(caption) * 0.5, 215,
                        caption, 1, 1, 0);
  if (!(Var(self, kSlot_screen_flag_358) == 1))
    return;
  draw_set_font(fnt_14.ToFont());
  GMLVarHandle &pulse = Var(self, kSlot_slide_progress);
  // 2 cos q - 1 is above 0 only within 60 degrees of a full turn. With q growing by 4 a step the
  // grade glows for about a third of each 90 steps, reaching white and full size at the peak and
  // resting red and slightly smaller in between.
  pulse = lengthdir_x(2, q) - 1;
  if (pulse < 0)
    pulse = 0;
  const double g = pulse.ToReal();
  SetColour(merge_color(Colour(c_red), Colour(c_white), g));
  draw_set_halign(kAlignLeft);
  draw_text_transformed(290 * s, 210, string(Var(self, kSlot_grade_text)),
                        0.95 + 0.05 * g, 0.9 + 0.1 * g, 0);
}

} // namespace graded_panel

void obj_results_screen_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  graded_panel::ReadPad(self, other);
  scr_steam_update(self, other);
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  // GameMaker surfaces are volatile and can vanish between steps, so this one is checked and
  // rebuilt before it becomes the target.
  if (!surface_exists(surface.ToSurface())) {
    surface_create(surface, graded_panel::View(view_wview),
                   graded_panel::View(view_hview));
    ClearSurface(surface);
  }
  surface_set_target(surface.ToSurface());
  // Clearing to alpha 0 removes the last step's picture and leaves the panel transparent where
  // nothing is painted, so the backdrop shows through.
  draw_clear_alpha(c_black.ToColour(), 0);
  draw_set_font(fnt_17.ToFont());
  const double p = graded_panel::Real(self, kSlot_screen_amount_157);
  graded_panel::PaintRedLines(p);
  GMLVarHandle &scale = Var(self, kSlot_layout_scale);
  // Positions multiplied by s are laid out for a width of 400, so a view 800 wide doubles them.
  // The size of the text does not follow s.
  scale = graded_panel::View(view_wview) / graded_panel::kLayoutWidth;
  const double s = scale.ToReal();
  graded_panel::PaintTopBlocks(self, s, p);
  draw_set_font(fnt_18.ToFont());
  // Comes before the painting, so a line revealed in this step goes straight into the stack and
  // the stamp already turns to the one after it.
  graded_panel::AdvanceReveal(self);
  GMLVarHandle &q = Var(self, kSlot_screen_flag_278);
  q += 4;
  graded_panel::PaintStack(self, s, q.ToReal());
  if (Var(self, kSlot_line_index) < graded_panel::StatsCount())
    graded_panel::PaintStamp(self, s, q.ToReal());
  else
    graded_panel::PaintGrade(self, other, s, q.ToReal());
  // Ends the redirection begun above; without it later drawing would land in the panel.
  surface_reset_target();
}

void obj_results_screen_mouse_global_left_button(GMLObjectInstance *self,
                                                 GMLObjectInstance *) {
  // In gamepad mode the confirm comes through ReadPad instead.
  if (Global(kGlobal_gamepad_mode) == 1)
    return;
  // The lock is what starts the fade out in the draw event; until the grade shows, a held button
  // changes nothing.
  if (Var(self, kSlot_screen_flag_358) == 1)
    Var(self, kSlot_menu_locked) = 1;
}

void obj_results_screen_keypress_r(GMLObjectInstance *, GMLObjectInstance *) {}

} // namespace gml
