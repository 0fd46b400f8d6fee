/*
 * Shows a date that fades in, waits, runs backwards under growing interference and settles on a
 * fixed day before the room changes. The step event does most of the work: it switches mode, sets
 * the intensity in speed_factor and paints background and text, into a surface while mode is 1.
 * The draw event then shows that surface and scatters noise over it. scene_value_369 holds the
 * start time of the current phase, and prop_flag_69 marks the rewind as done so that it runs only
 * once. Alarm 2, set when the rewind ends, frees the surface and leaves the room.
 */
#include "game/objects/level_scenes/screens/DateScreen.h"

#include <string>

#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace date_screen {

constexpr int32_t kAlignCentre = 1;
constexpr double kStartDelayMs = 1250;
constexpr double kRewindMs = 4000;
constexpr double kDaysBack = 72;
constexpr double kFirstMonthChange = 22;
constexpr double kSecondMonthChange = 53;
constexpr double kMonthDays = 31;
constexpr double kStartDay = 23;
constexpr int32_t kStartMonth = 3;
constexpr int32_t kFinalDay = 13;
constexpr int32_t kFinalMonth = 1;
constexpr int32_t kFinalAlarm = 60;
constexpr int32_t kYearText = 1490;
constexpr int32_t kFirstMonthText = 1491;
constexpr int32_t kMonths = 4;
constexpr double kFadeStart = 100;
constexpr double kFadeStep = 1.6666;
constexpr double kFadeFull = 60;
constexpr double kRise = 0.0125;
constexpr double kFall = 0.05;
constexpr int32_t kSpecks = 40;

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}
double Elapsed(GMLObjectInstance *self) {
  return current_time.ToReal() - Real(self, kSlot_scene_value_369);
}
double RandomValue(double x) { return random_value(GMLVarHandle(x)).ToReal(); }

// Month, day with its ordinal suffix, and the year text.
std::u16string DateText(GMLObjectInstance *self, GMLObjectInstance *other) {
  const GMLVarHandle &day = Var(self, kSlot_date_day);
  const GMLVarHandle dayText(string(day));
  return string(Var(self, kSlot_date_month_names)
                    .Index(Var(self, kSlot_date_month_index).ToInt())) +
         u" " + string(day) + string(scr_ordinal_suffix(self, other, dayText)) +
         u", " + GameText(kYearText);
}

// One copy of the date text, its scales shaken by the step's offsets (the
// y-scale's draw before the x-scale's).
void DrawDate(GMLObjectInstance *self, const std::u16string &text, double x,
              double y) {
  // Each scale is drawn into its own local because C++ does not fix the order in which arguments
  // are evaluated, and the order decides which random number goes where. With step_y at 1/3 the
  // y-scale falls between about 0.87 and 1.
  const double yScale = 1 - RandomValue(Real(self, kSlot_step_y) * 0.4);
  const double xScale = 1 - RandomValue(Real(self, kSlot_step_x) * 0.2);
  draw_text_transformed(x, y, text, xScale, yScale, 0);
}

// The days counted back so far give the month and the day: 23, 22, ... 1,
// then 31, 30, ... 24, and 23 again for every 31 days.
void CountBack(GMLObjectInstance *self) {
  // Elapsed time becomes days: 1000 ms gives 18, so the day is 23 - 18 = 5. At 2000 ms it is 36,
  // the loop leaves 5 and the day is 18.
  double d = Elapsed(self) / kRewindMs * kDaysBack;
  if (d > kFirstMonthChange)
    Var(self, kSlot_date_month_index) = 2;
  if (d > kSecondMonthChange)
    Var(self, kSlot_date_month_index) = kFinalMonth;
  while (d > kMonthDays)
    d -= kMonthDays;
  // The whole part of d, so the day changes in full steps.
  const double n = abs(d - frac(d));
  if (n >= 23)
    Var(self, kSlot_date_day) = kMonthDays - (n - 23);
  else
    Var(self, kSlot_date_day) = kStartDay - n;
}

void DrawNoiseLine(double y, double speed) {
  const double w = View(view_wview);
  // The last argument's draw first: alpha, colour, x, then the frame.
  const double alpha = (random_real(0.5) + 0.5) * speed;
  const GMLColour colour =
      merge_color(Colour(c_black), Colour(c_white), random_real(1));
  const double x = RandomValue(w);
  const int32_t frame = floor(random_real(100));
  // One speck at a random x. Its opacity is between half the intensity and the full intensity, so
  // specks fade in as the rewind gathers speed.
  draw_sprite_ext(spr_1196.ToSprite(), frame, x, y, 1, 1, 0, &colour, alpha);
}

} // namespace date_screen

void obj_date_screen_create(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace date_screen;
  Var(self, kSlot_date_day) = kStartDay;
  Var(self, kSlot_date_month_index) = kStartMonth;
  for (int32_t k = 0; k < kMonths; ++k)
    Var(self, kSlot_date_month_names).Index(k) = GameText(kFirstMonthText + k);
  Var(self, kSlot_mode) = 0;
  surface_create(Var(self, kSlot_scene_surface_237), View(view_wview),
                 View(view_hview));
  Var(self, kSlot_speed_factor) = 0;
  // menu_locked serves as the fade-in's countdown here, from 100 to below 0.
  Var(self, kSlot_menu_locked) = kFadeStart;
  Var(self, kSlot_prop_flag_69) = 0;
  draw_clear(c_black.ToColour());
  sound_play(snd_60.ToSound());
  Var(self, kSlot_scene_value_369) = current_time;
}

void obj_date_screen_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace date_screen;
  GMLVarHandle &mode = Var(self, kSlot_mode);
  if (Var(self, kSlot_prop_flag_69) == 0 && mode == 0 &&
      Elapsed(self) >= kStartDelayMs) {
    mode = 1;
    // The clock restarts so that CountBack measures from the rewind's beginning. Otherwise the
    // 1250 ms wait would already count as 22.5 days.
    Var(self, kSlot_scene_value_369) = current_time;
  }
  GMLVarHandle &speed = Var(self, kSlot_speed_factor);
  if (mode == 1) {
    // The intensity needs about 80 steps to climb to 1. It then drops by 0.05 and climbs back in
    // about four steps, so it keeps pulsing just below full strength.
    if (speed < 1)
      speed += kRise;
    else if (speed > kFall)
      speed -= kFall;
  } else {
    speed = 0;
  }
  const bool rewinding = mode == 1;
  // Painting goes into the surface from here until surface_reset_target below. Mode does not
  // change in between, so the two calls stay paired.
  if (rewinding)
    surface_set_target(Var(self, kSlot_scene_surface_237).ToSurface());
  draw_clear_alpha(c_black.ToColour(), 0);
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double s = speed.ToReal();
  // At full intensity the opacity varies between 0.1 and 1 from step to step, and at 0 it is
  // exactly 1. It stays set for the text as well, so both flicker together once the fade-in is
  // over.
  draw_set_alpha(1 - RandomValue(0.9 * s));
  const GMLColour back = merge_color(
      Colour(c_black),
      merge_color(Colour(c_dkgray), Colour(c_black), 0.7 + random_real(0.3)), s);
  draw_set_color(&back);
  draw_rectangle(0, 0, w, h);

  const GMLColour shadow = merge_color(
      Colour(c_gray), merge_color(Colour(c_black), Colour(c_ltgray), random_real(1)), s);
  draw_set_color(&shadow);
  draw_set_font(fnt_2.ToFont());
  GMLVarHandle &shakeX = Var(self, kSlot_step_x);
  GMLVarHandle &shakeY = Var(self, kSlot_step_y);
  // At most a third of a pixel either way at full intensity. The same values also drive the scale
  // changes in DrawDate.
  shakeX = (random_real(2) - 1) * s / 3;
  shakeY = (random_real(2) - 1) * s / 3;
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignCentre);
  GMLVarHandle &fade = Var(self, kSlot_menu_locked);
  // Opacity is (100 - fade) / 60, capped at 1: it starts at 0 and is practically full after 36
  // steps. The block stops running once fade is negative, and until then it holds the text still.
  if (fade >= 0) {
    draw_set_alpha(min(GMLVarHandle(kFadeStart - fade.ToReal()), GMLVarHandle(kFadeFull)) *
                   (1 / kFadeFull));
    fade -= kFadeStep;
    shakeX = 0;
    shakeY = 0;
  }
  const std::u16string text = DateText(self, other);
  DrawDate(self, text, w / 2 + 1 + shakeX.ToReal(), h / 2 + 1 + shakeY.ToReal());
  if (mode == 0) {
    draw_set_color(c_white.ToColour());
  } else {
    const GMLColour main = merge_color(Colour(c_ltgray), Colour(c_white), random_real(1));
    draw_set_color(&main);
  }
  // Kept as the game has it: the main copy moves by the vertical shake on
  // both axes.
  DrawDate(self, text, w / 2 + shakeY.ToReal(), h / 2 + shakeY.ToReal());
  // Runs after the text is drawn, so a newly counted date first appears in the next step.
  if (rewinding)
    CountBack(self);
  if (mode == 1) {
    // Must happen before the step ends, or later drawing would still land in the surface.
    surface_reset_target();
    if (Elapsed(self) >= kRewindMs) {
      mode = 0;
      // Sets the end date outright because the last step may come late. At exactly 4000 ms the
      // count gives 72 - 62 = 10 and 23 - 10 = 13, but at 4100 ms it would already give 12.
      Var(self, kSlot_date_day) = kFinalDay;
      Var(self, kSlot_date_month_index) = kFinalMonth;
      Var(self, kSlot_prop_flag_69) = 1;
      Var(self, kSlot_alarm).Index(2) = kFinalAlarm;
      music_play_file(GMLVarHandle(u"Wembrit.mp3"));
    }
  }
}

void obj_date_screen_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace date_screen;
  if (Var(self, kSlot_mode) == 1)
    draw_surface(Var(self, kSlot_scene_surface_237).ToSurface(), 0, 0);
  const double speed = Real(self, kSlot_speed_factor);
  if (!(speed > 0))
    return;
  const double h = View(view_hview);
  GMLVarHandle &upper = Var(self, kSlot_noise_line_upper_y);
  GMLVarHandle &lower = Var(self, kSlot_noise_line_lower_y);
  // The two lines close in on the centre as intensity grows. At 0.5 the upper one sits 15 above
  // 35% of the height, give or take the jitter of up to 6, and at 1 that offset is gone. The lower
  // line mirrors it around 65%.
  upper = h * 0.35 + random_real(6) - (30 - speed * 30);
  lower = h * 0.65 - random_real(6) + (30 - speed * 30);
  for (int32_t k = 0; k < kSpecks; ++k) {
    DrawNoiseLine(upper.ToReal(), speed);
    DrawNoiseLine(lower.ToReal(), speed);
  }
}

void obj_date_screen_alarm2(GMLObjectInstance *self, GMLObjectInstance *) {
  // The surface is freed before leaving: otherwise each visit keeps one of the
  // game's surfaces.
  GMLResourceRef *surface = Var(self, kSlot_scene_surface_237).ToSurface();
  if (surface_exists(surface))
    surface_free(surface);
  room_goto_next();
}

} // namespace gml
