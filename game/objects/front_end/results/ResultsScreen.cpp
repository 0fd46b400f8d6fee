/*
 * Turns a finished level's globals into the results table and plays it out. Create computes seven
 * amounts, sums them into the level score, adds that to the running total and works out the
 * unlocks; it has to run once per finished level, because each run adds the score again. Each step
 * then reads the input and repaints the table surface, with the progress of the lines kept in
 * instance slots. The draw event advances facing, which drives the colour waves here, and reads
 * speed_factor and menu_locked, through which this code brings in the closing picture and starts
 * the exit.
 */
#include "game/objects/front_end/results/ResultsScreen.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadConfirms.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/ResultsBonuses.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace results {

constexpr int32_t kLines = 7;
constexpr int32_t kShownLines = 6;
constexpr int32_t kLastShownLine = kShownLines - 1;
constexpr int32_t kTimeBonusSteps = 18000;
constexpr double kTimeBonusPerStep = 0.5;
constexpr double kTargetShare = 7.0 / 15.0;
constexpr double kTargetRounding = 500;
constexpr int32_t kTargetSuffixText = 1474;
constexpr int32_t kParts = 5;
constexpr int32_t kTickers = 5;
constexpr double kTickerFrames = 6;
constexpr double kFacingRange = 360;
constexpr int32_t kPadStart = 5;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kAlignRight = 2;
constexpr double kLayoutWidth = 400;
constexpr double kRowsTop = 64;
constexpr double kRowHeight = 16;
constexpr double kLabelLeft = 60;
constexpr double kAmountRight = 70;
// A label's slide_progress is an angle that runs from 0 to 180. At 4 a step that takes 45 steps;
// while the skip input is held the increment is 4 + 6 = 10 and it takes 18.
constexpr double kLabelDone = 180;
constexpr double kLabelStep = 4;
constexpr double kLabelHurry = 6;
constexpr double kClosingStep = 0.025;
constexpr double kScoreLift = 64;

const int32_t kLineLabels[kLines] = {1570, 1571, 1572, 1648, 1574, 1575, 1576};

const LevelPositionRow kLevelPositions[] = {
    {&rm_12, 1},   {&rm_24, 2},   {&rm_25, 3},   {&rm_26, 4},   {&rm_37, 5},
    {&rm_38, 6},   {&rm_69, 7},   {&rm_71, 8},   {&rm_103, 9},  {&rm_104, 10},
    {&rm_105, 11}, {&rm_75, 12},  {&rm_113, 13}, {&rm_149, 14}, {&rm_146, 15},
    {&rm_137, 16}, {&rm_138, 17},
};

// The pointer is dereferenced directly, so the value passed in must hold a colour.
const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}
void SetColour(const GMLColour &colour) { draw_set_color(&colour); }

// The view-sized table surface, made anew (a held one freed first: each results
// screen would otherwise lose one of the 32 surface slots).
void MakeTableSurface() {
  RemakeClearedSurface(Global(kGlobal_view_surface), View(view_wview),
                       View(view_hview));
}

// Runs before SettleAmounts, so anything these scripts change in the globals read there still
// counts towards this level's score.
void SettleAchievements(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Global(kGlobal_screen_flag_648) == 1 &&
      scr_level_number(self, other) == 5)
    scr_unlock_achievement(self, other,
                           GMLVarHandle(std::u16string(u"ACH_THESE_ARE_MY_GUNS")));
  scr_save_achievement_progress(self, other);
  scr_check_achievement_new_friends(self, other);
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  scr_weapon_variety_bonus(self, other);
  scr_kill_spread_bonus(self, other);
  if (Global(kGlobal_screen_flag_642) == 1)
    scr_check_achievement_eye_for_details(self, other);
  // Cleared once it has been tested, so that a flag set in this level isn't still set at the next
  // results screen.
  Global(kGlobal_screen_flag_642) = 0;
  scr_check_achievement_animals_fighting(self, other);
  scr_check_achievement_zoo_keeper(self, other);
}

void SettleAmounts(GMLObjectInstance *self) {
  Global(kGlobal_score) = 0;
  GMLVarHandle &values = Var(self, kSlot_score_values);
  values.Index(0) = Global(kGlobal_bonus_points);
  values.Index(1) = Global(kGlobal_kill_points);
  values.Index(2) = Global(kGlobal_game_flag_643);
  // Half a point for each counter step below 18000, so at most 9000 from a counter of 0. A counter
  // of 6001 gives 11999 * 0.5 = 5999.5, floored to 5999; one above 18000 gives a negative amount,
  // which the next test raises to 0.
  values.Index(3) = floor((kTimeBonusSteps - Global(kGlobal_screen_counter_304).ToReal()) *
                          kTimeBonusPerStep);
  if (values.Index(3) < 0)
    values.Index(3) = 0;
  values.Index(4) = Global(kGlobal_game_flag_653);
  values.Index(5) = Global(kGlobal_game_flag_654);
  values.Index(6) = Global(kGlobal_game_flag_659);

  GMLVarHandle &i = Var(self, kSlot_loop_index);
  Var(self, kSlot_skip_held) = 0;
  // Besides summing the score, this puts every line back to its start: nothing counted yet and the
  // label's angle at 0.
  for (i = 0; i < kLines; i += 1) {
    const int32_t line = i.ToInt();
    Var(self, kSlot_score_shown).Index(line) = 0;
    Var(self, kSlot_slide_progress).Index(line) = 0;
    Global(kGlobal_score) += values.Index(line);
  }
  // Stored only after the loop, when the sum is complete; screen_flag_620 selects the entry.
  Global(kGlobal_screen_value_690).Index(Global(kGlobal_screen_flag_620).ToInt()) =
      Global(kGlobal_score);
}

// Seven fifteenths of the par score, to the nearest 500.
void SettleTarget(GMLObjectInstance *self, GMLObjectInstance *other) {
  const double par = scr_level_par_score(self, other).ToReal();
  // Dividing by 500, rounding and multiplying again gives the nearest multiple: a par of 10000
  // gives 4666.7, which is 9.33 steps, rounded to 9, so the target is 4500.
  const GMLVarHandle target(
      round(par * kTargetShare * (1 / kTargetRounding)) * kTargetRounding);
  Var(self, kSlot_par_text) =
      u"/" + string(target) + GameText(kTargetSuffixText);
}

bool UnlockEarned(int32_t k) {
  return Global(kGlobal_ach_new_friends_progress).Index(k) == 1;
}

// Threshold k (from 0) counts when the cumulative score reached it with this
// level: it was below before and is at or above now. Mended: the game tested
// C > T, so a score landing exactly on a threshold never counted it, neither
// here nor at any later screen (C - S < T fails there).
bool ThresholdCrossed(int32_t k, double cumulative, double level) {
  const double threshold = double(k + 1) * kUnlockStep;
  return cumulative >= threshold && cumulative - level < threshold;
}

// Needs the level score from SettleAmounts. It leaves the draw event the number of newly reached
// unlocks, the threshold that missing points are measured against, and a flag for when all sixteen
// are already earned.
void SettleUnlocks(GMLObjectInstance *self) {
  Global(kGlobal_score_total) += Global(kGlobal_score);
  const double c = Global(kGlobal_score_total).ToReal();
  const double s = Global(kGlobal_score).ToReal();
  GMLVarHandle &count = Global(kGlobal_screen_timer_227);
  count = 0;
  Var(self, kSlot_unlocks_complete) = 0;

  // Looks for the first unlock not yet earned. The cap leaves n at 15 when all are earned, so no
  // index past the last is read.
  int32_t n = 0;
  while (UnlockEarned(n) && n < kUnlockCount - 1)
    n += 1;
  if (ThresholdCrossed(n, c, s))
    count = 1;
  // One level can cross two thresholds. With nothing earned, a total of 110000 after a level worth
  // 70000 was 40000 before, so both 50000 and 100000 are crossed: count becomes 2 and n stays on
  // the second. A total of 60000 after 20000 crosses only the first, and n steps back to it.
  n += 1;
  if (ThresholdCrossed(n, c, s))
    count = 2;
  else
    n -= 1;
  Var(self, kSlot_unlock_threshold) = double(n + 1) * kUnlockStep;
  Var(self, kSlot_cumulative_score) = c;

  int32_t earned = 0;
  // The bound is tested before the read, so earned can reach the full 16 while index 15 is the
  // last one looked at.
  while (earned < kUnlockCount && UnlockEarned(earned))
    earned += 1;
  if (earned == kUnlockCount - 1 && count == 2)
    count = 1; // only one unlock is left to hand out
  if (earned == kUnlockCount) {
    Var(self, kSlot_unlocks_complete) = 1;
    count = 0;
  }
}

void SettlePicture(GMLObjectInstance *self) {
  const double w = View(view_wview);
  MakeTableSurface();
  for (int32_t k = 0; k < kParts; ++k) {
    const GMLVarHandle x = random_value(GMLVarHandle(w));
    GMLVarHandle part;
    instance_create(part, x.ToReal(), 0, obj_screen_part_139.ToObject());
  }
  for (int32_t i = 0; i < kTickers; ++i) {
    // Quarter-width spacing puts the five tickers from edge to edge: at a width of 400 they start
    // at 0, 100, 200, 300 and 400. The floored random frame is a whole number from 0 to 5.
    Var(self, kSlot_ticker_x).Index(i) = (w / 4) * i;
    Var(self, kSlot_ticker_frame).Index(i) = floor(random_real(kTickerFrames));
  }
}

void SettleLevelPosition() {
  GMLVarHandle &position = Global(kGlobal_menu_amount_146);
  // Stays 0 when the level's room isn't in the table.
  position = 0;
  for (const LevelPositionRow &row : kLevelPositions) {
    if (Global(kGlobal_level_room) == *row.room)
      position = row.position;
  }
}

bool PadConfirmHeld(GMLObjectInstance *self, GMLObjectInstance *other) {
  const GMLVarHandle pad(0);
  if (scr_pad_check_button(self, other, pad,
                           scr_pad_button_mask(self, other, GMLVarHandle(kPadStart)))
          .ToBool())
    return true;
  // The second accepted button is read from a global at each call, so a changed assignment takes
  // effect at once.
  return scr_pad_check_button(
             self, other, pad,
             scr_pad_button_mask(self, other, Global(kGlobal_menu_value_600)))
      .ToBool();
}

// On a pad, a press held for three steps gives skip values of 0, 1 and 1: the first step only sets
// the latch and confirms. Releasing clears the latch, which makes the next press count as new. In
// mouse mode skip simply follows the button.
void ReadInput(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &skip = Var(self, kSlot_skip_held);
  if (Global(kGlobal_gamepad_mode) == 1) {
    skip = 0;
    GMLVarHandle &latch = Var(self, kSlot_input_latch_a);
    if (!PadConfirmHeld(self, other)) {
      latch = 0;
    } else if (latch == 0) {
      latch = 1;
      // The press's first step confirms (when allowed); its held steps hurry.
      scr_pad_confirm_screen_138(self, other);
    } else {
      skip = 1;
    }
    return;
  }
  skip = mouse_check_button(0) ? 1 : 0;
}

// The label's layers: one at rest, up to sixteen fanning out from its base
// line while its angle passes 90.
void PaintLabel(GMLObjectInstance *self, int32_t line, double rowY) {
  const double h = View(view_hview);
  const double facing = Real(self, kSlot_facing);
  const std::u16string label = string(Var(self, kSlot_enemy_type).Index(line));
  // The sine of the angle sets the number of copies: 1 at 0, 16 at 90 and 1 again at 180. At 30 it
  // gives 8.5, and the loop then draws nine, k from 0 to 8.
  const double layers =
      abs(lengthdir_y(15, Var(self, kSlot_slide_progress).Index(line).ToReal())) + 1;
  // This loop counts in a slot of its own, because PaintLines is still using loop_index while it
  // calls here.
  GMLVarHandle &k = Var(self, kSlot_screen_counter_132);
  for (k = 0; k < layers; k += 1) {
    const double layer = k.ToReal() * (180.0 / 16);
    // Runs from 0 for the first copy towards 90 for the last, easing at both ends. At 0 the offset
    // is nothing and both scales are 1, so the first copy is the plain label on its base line.
    const double a = 45 - lengthdir_x(45, layer);
    const GMLColour cool =
        merge_color(Colour(c_purple), Colour(c_fuchsia),
                    0.5 - lengthdir_y(0.5, facing * 8 + line * 25));
    const GMLColour warm =
        merge_color(Colour(c_white), Colour(c_yellow),
                    0.25 - lengthdir_y(0.25, facing * 12 + line * 25));
    // The first copy takes the cool colour alone and later ones move towards the warm one.
    SetColour(merge_color(cool, warm, 0.5 - lengthdir_x(0.5, layer)));
    GMLVarHandle &spread = Var(self, kSlot_player_distance);
    // Negative for rows above the middle of the view and positive below it, so the copies fan
    // outwards from the centre.
    spread = (rowY - h / 2) * 0.25;
    draw_text_transformed(Real(self, kSlot_target_x),
                          rowY - lengthdir_y(spread.ToReal(), a), label,
                          abs(lengthdir_y(0.25, a)) + 1,
                          abs(lengthdir_y(1, a)) + 1, 0);
  }
}

// Counts in shrinking steps and lands exactly on the value. For 1000 it takes 8 steps of 100 to
// 800, 10 of 10 to 900, 19 of 5 to 995 and a last one to 1000, 38 in all. A value of 0 is reached
// on the first call, and a line already finished stays as it is.
void CountAmount(GMLObjectInstance *self, int32_t line) {
  GMLVarHandle shown = Var(self, kSlot_score_shown).Index(line);
  const GMLVarHandle value = Var(self, kSlot_score_values).Index(line);
  if (Var(self, kSlot_skip_held) == 1)
    shown = value;
  const double v = value.ToReal();
  if (shown < v - 200)
    shown += 100;
  else if (shown < v - 100)
    shown += 10;
  else if (shown < v - 5)
    shown += 5;
  else
    shown = value;
}

void PaintAmount(GMLObjectInstance *self, int32_t line, double rowY) {
  draw_set_halign(kAlignRight);
  const double x = View(view_wview) - kAmountRight * Real(self, kSlot_layout_scale);
  // Swings between 0 and 0.7, so the two shadow copies darken in waves without turning fully to
  // their darker colour.
  const double c = lengthdir_x(0.35, Real(self, kSlot_facing) * 24) + 0.35;
  const std::u16string amount = string(Var(self, kSlot_score_shown).Index(line));
  SetColour(merge_color(Colour(c_teal), Colour(c_black), c));
  draw_text_transformed(x + 4, rowY, amount, 1, 1, 0);
  SetColour(merge_color(Colour(c_aqua), Colour(c_teal), c));
  draw_text_transformed(x + 2, rowY, amount, 1, 1, 0);
  draw_set_color(c_white.ToColour());
  draw_text_transformed(x, rowY, amount, 1, 1, 0);
  // Labels are positioned by their centre, so the alignment has to be put back before the next
  // line is painted.
  draw_set_halign(kAlignCentre);
}

void PaintLines(GMLObjectInstance *self) {
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  GMLVarHandle &reached = Var(self, kSlot_line_index);
  for (i = 0; i < kShownLines; i += 1) {
    const int32_t line = i.ToInt();
    const double rowY = kRowsTop + kRowHeight * line;
    // Text is centred, so half its width is added to the margin; this keeps the left edges of all
    // labels in one column.
    Var(self, kSlot_target_x) =
        kLabelLeft * Real(self, kSlot_layout_scale) +
        string_width(string(Var(self, kSlot_enemy_type).Index(line))) * 0.5;
    // Lines beyond the one in progress stay hidden, and finished ones are repainted each step
    // because the surface has been cleared.
    if (i > reached)
      continue;
    PaintLabel(self, line, rowY);
    GMLVarHandle angle = Var(self, kSlot_slide_progress).Index(line);
    if (angle < kLabelDone) {
      angle += kLabelStep + kLabelHurry * Real(self, kSlot_skip_held);
      continue;
    }
    CountAmount(self, line);
    PaintAmount(self, line, rowY);
    // Only the line in progress may move the mark on, and a finished line above it no longer
    // matches i. The next line then starts in this same step, as the loop comes to it with reached
    // already raised.
    if (reached == i && Var(self, kSlot_score_shown).Index(line) ==
                            Var(self, kSlot_score_values).Index(line))
      reached += 1;
  }
}

// The level score with the target, a rocking stack of copies, red below the
// target and lime from it on.
void PaintLevelScore(GMLObjectInstance *self) {
  if (!(Var(self, kSlot_score_shown).Index(kLastShownLine) ==
        Var(self, kSlot_score_values).Index(kLastShownLine)))
    return;
  // Grows by 0.025 a step, so it takes about 40 steps to reach 1, the point from which a mouse
  // press is accepted. The draw event scales its closing stripes by it.
  GMLVarHandle &closing = Var(self, kSlot_speed_factor);
  if (closing < 1)
    closing += kClosingStep;
  draw_set_halign(kAlignCentre);
  draw_set_font(fnt_6.ToFont());
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double facing = Real(self, kSlot_facing);
  GMLVarHandle &copies = Var(self, kSlot_screen_position_188);
  // The cosine swings from 11 down to -11; values below 1 are raised to 1, so the score itself is
  // drawn even in the negative half of the wave.
  copies = lengthdir_x(11, facing * 15);
  if (copies < 1)
    copies = 1;
  // Kept as the game has it: the target is read back from the digits of
  // par_text, so the suffix text must hold no digit.
  const std::u16string &suffixed = *Var(self, kSlot_par_text).ToString();
  GMLVarHandle &colour = Var(self, kSlot_back_colour);
  if (Global(kGlobal_score) < real(string_digits(suffixed)))
    colour = c_red;
  else
    colour = c_lime;
  const std::u16string text = string(Global(kGlobal_score)) + suffixed;
  GMLVarHandle &j = Var(self, kSlot_loop_index);
  for (j = 0; j < copies; j += 1) {
    const double n = j.ToReal();
    // The first copy has the plain red or lime, and later ones, drawn larger over it, fade towards
    // white.
    SetColour(merge_color(Colour(colour), Colour(c_white),
                          0.5 - lengthdir_x(0.5, n * 16)));
    draw_text_transformed(w / 2, h - kScoreLift, text, 0.65 + n * 0.005,
                          1 + n * 0.05, lengthdir_x(4, facing * 8));
  }
}

} // namespace results

std::span<const LevelPositionRow> ResultsLevelPositions() {
  return results::kLevelPositions;
}
std::span<const int32_t> ResultsLineLabels() { return results::kLineLabels; }

// The order matters: the amounts must exist before the unlocks are worked out from their sum, and
// the label texts, the target text and the zeroed slots must be in place before the first step
// paints with them.
void obj_screen_138_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  results::SettleAchievements(self, other);
  results::SettleAmounts(self);
  results::SettleTarget(self, other);
  for (int32_t line = 0; line < results::kLines; ++line)
    Var(self, kSlot_enemy_type).Index(line) = GameText(results::kLineLabels[line]);
  results::SettleUnlocks(self);
  Var(self, kSlot_line_index) = 0;
  Var(self, kSlot_facing) = random_real(results::kFacingRange);
  Var(self, kSlot_speed_factor) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 0;
  results::SettlePicture(self);
  results::SettleLevelPosition();
  Global(kGlobal_last_room) = rm_1;
}

void obj_screen_138_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  results::ReadInput(self, other);
  scr_steam_update(self, other);
  // Surfaces are volatile and can be lost while the game runs, so this is checked every step,
  // before the surface becomes the drawing target.
  if (!surface_exists(Global(kGlobal_view_surface).ToSurface()))
    results::MakeTableSurface();
  surface_set_target(Global(kGlobal_view_surface).ToSurface());
  // Cleared to full transparency, so that the picture behind shows through wherever the table has
  // no text.
  draw_clear_alpha(c_black.ToColour(), 0);
  draw_set_font(fnt_0.ToFont());
  draw_set_halign(results::kAlignCentre);
  draw_set_valign(results::kAlignMiddle);
  Var(self, kSlot_loop_index) = 0;
  // Has to be set before PaintLines, which multiplies its side margins by it. A view 400 wide
  // gives 1; one 500 wide gives 0.8, which turns the left margin of 60 into 48.
  Var(self, kSlot_layout_scale) = results::kLayoutWidth / results::View(view_wview);
  results::PaintLines(self);
  results::PaintLevelScore(self);
  surface_reset_target();
}

// Setting menu_locked doesn't leave the screen by itself: the draw event sees it, fades out and
// then changes the room.
void obj_screen_138_global_left_press(GMLObjectInstance *self,
                                      GMLObjectInstance *) {
  if (Global(kGlobal_gamepad_mode) != 1 && !(Var(self, kSlot_speed_factor) < 1))
    Var(self, kSlot_menu_locked) = 1;
}

} // namespace gml
