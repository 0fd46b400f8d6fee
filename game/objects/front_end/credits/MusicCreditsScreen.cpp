/*
 * Keeps the timing of the music credits and renders their text to an offscreen surface, which the
 * draw event later composes. Create starts one counter at -30, and each step derives the caption's
 * slide, the current name and the spread of its letters from that counter and a line number.
 * Within a step the caption is painted before the counter advances and the name after it, so the
 * two work with values one step apart. The surface, the line number, the running angle and the bar
 * height are shared with the draw code through globals and instance slots.
 */
#include "game/objects/front_end/credits/MusicCreditsScreen.h"

#include <span>
#include <string>

#include "game/objects/front_end/credits/CreditsContent.h"
#include "game/objects/front_end/dressing/PadSkipLatch.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_scenes/SharedHandlerBodies.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace music_credits {

constexpr int32_t kPadStart = 5;
constexpr int32_t kCaptionText = 1651;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kAlignTop = 3;
constexpr int32_t kLeadIn = -30;
constexpr int32_t kNameSteps = 80;
constexpr int32_t kNames = 9;
constexpr double kSlidePerStep = 10;
constexpr double kBarsStart = 30;
constexpr int32_t kMostCopies = 20;
constexpr int32_t kFadingFrom = 60;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

// Only gamepad mode 1 is read, the same mode for which create sets up the input latches.
void ReadPad(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!(Global(kGlobal_gamepad_mode) == 1))
    return;
  const GMLVarHandle buttons[] = {GMLVarHandle(kPadStart),
                                  Global(kGlobal_menu_value_600),
                                  Global(kGlobal_screen_value_621)};
  if (PadButtonsPressed(self, other, buttons))
    event_set_var67_true(self, other);
}

// The two caption copies slide in from opposite sides during the lead-in and,
// after the last name, out again.
void PaintCaption(GMLObjectInstance *self) {
  draw_set_font(fnt_11.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignMiddle);
  GMLVarHandle &caption = Var(self, kSlot_item_texts);
  caption = GameText(kCaptionText);
  const double counter = Real(self, kSlot_loop_index);
  GMLVarHandle &slide = Var(self, kSlot_step_x);
  // As the counter rises from -30 to 0, the slide falls from 300 pixels to 0. It is kept in the
  // instance, so it stays at 0 while the names run.
  if (counter <= 0)
    slide = abs(counter * kSlidePerStep);
  if (Var(self, kSlot_line_index) > kNames - 1 &&
      counter * kSlidePerStep > slide.ToReal())
    slide = counter * kSlidePerStep;
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double facing = Real(self, kSlot_facing);
  // A swing of 0.5 around 0.5 keeps each mixing weight between 0 and 1. The angle grows by 4 a
  // step, so facing * 1.5 turns 6 degrees and the red returns every 60 steps.
  const double a = 0.5 + lengthdir_x(0.5, facing * 3.26);
  const std::u16string text = string(caption);
  const GMLColour first = merge_color(
      Colour(c_red), merge_color(Colour(c_maroon), Colour(c_black), a),
      0.5 + lengthdir_x(0.5, facing * 1.5));
  draw_set_color(&first);
  draw_text(w / 2 - slide.ToReal(), h * 0.35 - 16, text);
  // This copy's colour runs a quarter turn apart from the first one's. With the slide at 0 it lies
  // one pixel right of and below the first copy, on top of it.
  const GMLColour second = merge_color(
      Colour(c_red), merge_color(Colour(c_maroon), Colour(c_black), a),
      0.5 + lengthdir_x(0.5, facing * 1.5 + 90));
  draw_set_color(&second);
  draw_text(w / 2 + 1 + slide.ToReal(), h * 0.35 - 15, text);
}

// Later lines restart at 1 instead of -30, so only the first name has a lead-in. The line number
// goes on rising after the last name, and both the slide-out and the bars depend on that.
void Count(GMLObjectInstance *self) {
  Var(self, kSlot_facing) += 4;
  GMLVarHandle &counter = Var(self, kSlot_loop_index);
  if (counter < kNameSteps) {
    counter += 1;
  } else {
    Var(self, kSlot_line_index) += 1;
    counter = 1;
  }
}

// Each character of the name sends a trail of copies away from the view's
// bottom centre: growing out of the letter for 20 steps, a band of 20 copies
// travelling outward until step 60, then thinning to nothing by step 80.
void PaintName(GMLObjectInstance *self) {
  const int32_t line = Var(self, kSlot_line_index).ToInt();
  if (!(line < kNames))
    return;
  const std::u16string name =
      string(Var(self, kSlot_music_credit_names).Index(line));
  const double counter = Real(self, kSlot_loop_index);
  GMLVarHandle &copies = Var(self, kSlot_screen_position_188);
  // A counter of zero or less gives no copies, which keeps the lead-in free of names. Counter 10
  // draws distances 0 to 9, 40 draws 20 to 39 and 70 draws 50 to 59: after step 60 the outer edge
  // rests at 59 while the inner edge catches up.
  copies = counter;
  if (copies > kMostCopies)
    copies = kMostCopies;
  if (counter > kFadingFrom)
    copies = kNameSteps - counter;
  GMLVarHandle &first = Var(self, kSlot_screen_flag_229);
  first = counter - kMostCopies;
  if (first < 0)
    first = 0;
  const double w = View(view_wview);
  const double h = View(view_hview);
  GMLVarHandle &index = Var(self, kSlot_screen_counter_132);
  index = 0;
  GMLVarHandle &x = Var(self, kSlot_target_x);
  x = w / 2 - string_width(name) / 2;
  GMLVarHandle &character = Var(self, kSlot_screen_text_123);
  GMLVarHandle &angle = Var(self, kSlot_screen_angle_150);
  GMLVarHandle &copy = Var(self, kSlot_burst_copy_index);
  const int32_t length = string_length(name);
  for (int32_t c = 0; c < length; ++c) {
    character = string_copy(name, index.ToInt() + 1, 1);
    const std::u16string letter = string(character);
    const double half = string_width(letter) / 2;
    // The direction runs from the view's bottom centre to the letter, so a letter in the middle
    // gets 90 degrees, straight up, and is not rotated below. Letters to either side tilt more as
    // they travel.
    angle = point_direction(w / 2, h, x.ToReal() + half, h / 2);
    const double dir = angle.ToReal();
    for (copy = 0; copy < copies; copy += 1) {
      // k is the copy's distance along that direction and peaks at 59, so the colour goes at most
      // about 74% of the way to white and the letter grows to about 1.3 by 1.6.
      const double k = first.ToReal() + copy.ToReal();
      const GMLColour colour =
          merge_color(Colour(c_red), Colour(c_white), k / 80);
      draw_set_color(&colour);
      draw_text_transformed(x.ToReal() + lengthdir_x(k, dir) + half,
                            h / 2 - 16 + lengthdir_y(0.6 * k, dir), letter,
                            1 + 0.005 * k, 1 + 0.01 * k,
                            (dir - 90) * k * 0.005);
    }
    x += string_width(letter);
    index += 1;
  }
}

} // namespace music_credits

void obj_music_credits_screen_create(GMLObjectInstance *self,
                                     GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  Var(self, kSlot_item_texts) = u"";
  const std::span<const char16_t *const> names = MusicCreditNames();
  for (size_t i = 0; i < names.size(); ++i)
    Var(self, kSlot_music_credit_names).Index(int32_t(i)) = names[i];
  Var(self, kSlot_facing) = 0;
  RemakeClearedSurface(Global(kGlobal_view_surface),
                       music_credits::View(view_wview),
                       music_credits::View(view_hview));
  Var(self, kSlot_loop_index) = music_credits::kLeadIn;
  Var(self, kSlot_line_index) = 0;
  Var(self, kSlot_step_x) = 0;
  // The start must stay above the 29 used by the draw code, because the bars grow by a share of
  // their distance to 29 and would otherwise stand still.
  Var(self, kSlot_screen_counter_104) = music_credits::kBarsStart;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 0;
}

void obj_music_credits_screen_step(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  music_credits::ReadPad(self, other);
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  // A surface's contents live in video memory and can be lost while the game runs, so its
  // existence is tested before every use as a target.
  if (!surface_exists(surface.ToSurface())) {
    surface_create(surface, music_credits::View(view_wview),
                   music_credits::View(view_hview));
    ClearSurface(surface);
  }
  surface_set_target(surface.ToSurface());
  // Clearing to zero alpha leaves everything but the text transparent, so the backdrop shows
  // through when the surface is composed.
  draw_clear_alpha(c_black.ToColour(), 0);
  music_credits::PaintCaption(self);
  // PaintCaption leaves its own font set, and PaintName both measures and draws with the current
  // one, so this must come between them.
  draw_set_font(fnt_10.ToFont());
  draw_set_valign(music_credits::kAlignTop);
  draw_set_halign(music_credits::kAlignCentre);
  music_credits::Count(self);
  music_credits::PaintName(self);
  surface_reset_target();
}

void obj_music_credits_screen_keypress_escape(GMLObjectInstance *self,
                                              GMLObjectInstance *other) {
  event_set_var67_true(self, other);
}

} // namespace gml
