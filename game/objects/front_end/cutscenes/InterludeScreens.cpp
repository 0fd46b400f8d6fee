/*
 * Runs two timed pictures, 293 and 409, each from a create that seeds its instance slots and a
 * draw that does both the counting and the painting. A draw advances facing, derives the gradient
 * colours from it, paints the band, then the parts and tickers, and lays fades, black bars and
 * DrawScreenFinish over them. menu_locked and pulse_angle carry the fades: the first says which
 * way, the second how far, from 0 to 180. 293 counts wait_timer down and then fades out, while 409
 * walks the kBarPhases table. Later steps cover earlier ones, so the drawing order matters.
 */
#include "game/objects/front_end/cutscenes/InterludeScreens.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace interlude {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr double kFacingRange = 360;
constexpr double kFacingStep = 0.25;
constexpr int32_t kShowFrames = 240;
constexpr int32_t kHoldFrames = 60;
constexpr double kBarsStart = 129;
constexpr double kBand = 60;
constexpr double kTickerStep = 8;
constexpr double kCinematicTickerStep = 2;
constexpr double kRock = 3.5;
constexpr double kRockRate = 4;
constexpr double kWashWander = 0.05;
constexpr int32_t kFadeInStep = 10;
constexpr int32_t kFadeOutStep = 5;
constexpr double kFadeDone = 180;
constexpr int32_t kCompletedGrade = 15;
constexpr int32_t kCinematicLevelGrade = 12;

// Bar depth is measured in pixels from the top and bottom edges: Above rows open the picture,
// Below rows close it. From 129 the eight rows move for 76, 30, 160, 80, 240, 120, 84 and 42
// frames, 832 together, and the hold in row 2 adds 60. The sign of a step must match its test, or
// the bound is never reached and the screen never leaves.
const BarPhaseRow kBarPhases[] = {
    {BarTest::Above, 110, -0.25, false}, {BarTest::Below, 140, 1, false},
    {BarTest::Above, 60, -0.5, true},    {BarTest::Below, 140, 1, false},
    {BarTest::Above, 80, -0.25, false},  {BarTest::Below, 140, 0.5, false},
    {BarTest::Above, 119, -0.25, false}, {BarTest::Below, 140, 0.5, false},
};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

// facing starts at a random angle, so the colour cycle opens at a random point. menu_locked 0 with
// pulse_angle 0 is the state FadeIn needs in order to start from the beginning.
void StartCommon(GMLObjectInstance *self) {
  Var(self, kSlot_facing) = random_real(kFacingRange);
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 0;
}

// The band between the 60-px bars: text_colour at the top, back_colour at the
// bottom.
void DrawBand(GMLObjectInstance *self) {
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double vx = View(view_xview);
  const double vy = View(view_yview);
  d3d_set_projection_ortho(0, 0, w, h, 0);
  const GMLColour *top = Var(self, kSlot_text_colour).ToColour();
  const GMLColour *bottom = Var(self, kSlot_back_colour).ToColour();
  // The corner colours run clockwise from the top left, so two equal pairs give a plain vertical
  // gradient.
  draw_rectangle_color(vx, vy + kBand, vx + w, vy + h - kBand, top, top, bottom,
                       bottom);
  draw_set_blend_mode(kBlendNormal);
}

// The parts 139, then the parts 97, in global.menu_colour.
void DrawParts() {
  const GMLColour *colour = Global(kGlobal_menu_colour).ToColour();
  DrawScreenParts(obj_screen_part_139, colour);
  DrawScreenParts(obj_screen_part_97, colour);
}

// The results screen's fade-in: 18 frames from pulse_angle 0 to 180.
void FadeIn(GMLObjectInstance *self, const ScreenDressingRow &dressing) {
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  // The lock test stops this once leaving begins. Without it the 5 that FadeOut takes off would be
  // outweighed by the 10 added here, and the fade-out would not end.
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kFadeDone) {
    pulse += kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
}

// 293's leaving: the fade-out over 36 frames (the music's gain following it
// when the flag is 1); then the music handed over and the room requested,
// every frame until the room changes.
void FadeOut(GMLObjectInstance *self, const ScreenDressingRow &dressing) {
  if (!(Var(self, kSlot_menu_locked) == 1))
    return;
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  const bool withMusic = Global(kGlobal_room_flag_165) == 1;
  // The gain follows the pulse after its step: 175 / 180 = 0.97 on the first frame and 0 on the
  // 36th, which still draws the wash and returns. The handover below begins one frame later.
  if (pulse > 0) {
    pulse -= kFadeOutStep;
    if (withMusic)
      music_set_volume(pulse.ToReal() * (1.0 / 180));
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, true);
    return;
  }
  if (withMusic) {
    // The old track is stopped before the gain goes back to 1, or it would be heard again at full
    // volume. The new track needs that 1, since the fade left the gain at 0.
    music_stop();
    music_set_volume(1);
    const GMLVarHandle &track = Global(kGlobal_music_track);
    // No track is started when the name has no characters or when next_room is room 111. next_room
    // decides only about the music here; the room requested is world_value_760.
    if (string_length(string(track)) > 0 && !(Global(kGlobal_next_room) == rm_111))
      music_play_file(track);
  }
  room_goto(Global(kGlobal_world_value_760).ToRoom());
}

// 409's bars: the phases tested in order every frame, so a phase entered in a
// frame already acts in it.
void MoveBars(GMLObjectInstance *self) {
  GMLVarHandle &phase = Var(self, kSlot_phase);
  GMLVarHandle &bars = Var(self, kSlot_screen_counter_104);
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  const int32_t last = int32_t(std::size(kBarPhases)) - 1;
  // A phase change is seen by the next turn of this loop. With the bars at 110 in phase 0, the
  // frame sets phase 1 and then moves them to 111, so no frame is lost between phases.
  for (int32_t p = 0; p <= last; ++p) {
    if (!(phase == p))
      continue;
    // wait_timer is filled once, by the create, and counts down to 0 in the row that holds. A
    // second holding row would not pause unless the timer were filled again.
    const BarPhaseRow &row = kBarPhases[p];
    // Both tests are strict, so a bar standing on the bound has finished. The steps are quarters,
    // halves and ones, exact in doubles, so the bars land on the bound precisely.
    const bool moving = row.test == BarTest::Above ? bars > row.bound : bars < row.bound;
    if (moving)
      bars += row.step;
    else if (row.holds && wait > 0)
      wait -= 1;
    else if (p < last)
      phase = p + 1;
    else
      room_goto(rm_109.ToRoom());
  }
}

// The colour wash: its strength wanders by up to 0.05 a frame within 0..1; the
// sprite tiled from self's position in a random colour, added.
void DrawWash(GMLObjectInstance *self) {
  GMLVarHandle &strength = Var(self, kSlot_setpiece_flag_161);
  // A random 0 to 0.1 taken from 0.05 changes the strength by -0.05 to 0.05, and the two clamps
  // keep it a valid blend amount.
  strength += kWashWander - random_real(kWashWander * 2);
  if (strength < 0)
    strength = 0;
  if (strength > 1)
    strength = 1;
  draw_set_blend_mode(kBlendAdditive);
  // The last argument's draw first: value, saturation, then hue.
  const int32_t value = int32_t(floor(random_real(255)));
  const int32_t saturation = int32_t(floor(random_real(255)));
  // Separate locals fix the order of the random calls, which C++ leaves open between the arguments
  // of one call. At strength 0 the tint is black, which adds nothing in additive mode; at 1 it is
  // the random colour in full.
  const int32_t hue = int32_t(floor(random_real(255)));
  const GMLColour tint = merge_color(Colour(c_black), make_color_hsv(hue, saturation, value),
                                     strength.ToReal());
  draw_sprite_tiled_ext(spr_563.ToSprite(), Var(self, kSlot_facing).ToInt(),
                        Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), 1,
                        1, &tint, 1);
  draw_set_blend_mode(kBlendNormal);
}

} // namespace interlude

// The table has static storage, so the span stays valid for the whole run.
std::span<const BarPhaseRow> BarPhaseRows() { return interlude::kBarPhases; }

// Seeds one kind of part, 97 when room_flag_165 is 0 and 139 otherwise. The draw asks for both
// kinds, so it needs no matching test.
void obj_screen_293_create(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace interlude;
  StartCommon(self);
  SeedScreenParts(Global(kGlobal_room_flag_165) == 0 ? obj_screen_part_97
                                                     : obj_screen_part_139);
  SeedBottomTickers(self);
  Var(self, kSlot_wait_timer) = kShowFrames;
}

// Draws 1 to 18 fade in, draw 241 finds wait_timer at 0 and sets the lock, draws 241 to 276 fade
// out, and from draw 277 the room is requested. The lock is set before FadeIn and FadeOut run, so
// both see it in the same frame.
void obj_screen_293_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace interlude;
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Results);
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (wait > 0)
    wait -= 1;
  else
    Var(self, kSlot_menu_locked) = 1;
  GMLVarHandle &facing = Var(self, kSlot_facing);
  facing += kFacingStep;
  const double f = facing.ToReal();
  // Each wave's centre and reach keep the blend amount within 0 and 1: 0.7 with a reach of 0.25
  // gives 0.45 to 0.95, and 0.625 with 0.225 gives 0.4 to 0.85. The factors 3.12 and 1.73 give the
  // waves different periods.
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(Colour(c_navy), Colour(c_black), lengthdir_x(0.25, f) + 0.7));
  const GMLColour cycle = merge_color(
      merge_color(Colour(c_fuchsia), Colour(c_red), lengthdir_x(0.5, f * 3.12) + 0.5),
      Colour(c_black), lengthdir_y(0.225, f * 1.73) + 0.625);
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(Colour(c_purple), cycle, lengthdir_y(0.5, f * 1.73) + 0.5));
  DrawBand(self);
  // DrawParts and the tickers read this global, so it must be set before either is called.
  Global(kGlobal_menu_colour) = c_black;
  DrawParts();
  const GMLVarHandle &flag = Global(kGlobal_room_flag_165);
  // The flag sets direction and wrap together: 0 gives -(8 - 0) = -8 with the left edge, 1 gives
  // -(8 - 16) = 8 with the right edge. Change the two together.
  DrawBottomTickers(self, -(kTickerStep - flag.ToReal() * 16),
                    flag == 1 ? TickerWrap::RightEdge : TickerWrap::LeftEdge,
                    Colour(Global(kGlobal_menu_colour)));
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double vx = View(view_xview);
  const double vy = View(view_yview);
  d3d_set_projection_ortho(0, 0, w, h, 0);
  draw_set_color(c_black.ToColour());
  // The black strips come after the parts and tickers, so whatever reaches into the outer 60
  // pixels is hidden. The fades then go over the strips as well.
  draw_rectangle(vx, vy, vx + w, vy + kBand);
  draw_rectangle(vx, vy + h, vx + w, vy + h - kBand);
  FadeIn(self, dressing);
  FadeOut(self, dressing);
  DrawScreenFinish(self, dressing);
}

void obj_screen_409_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace interlude;
  StartCommon(self);
  SeedScreenParts(obj_screen_part_139);
  SeedBottomTickers(self);
  music_stop();
  // An earlier fade may have left the gain low, so it is set to 1 before the track starts.
  music_set_volume(1);
  music_play_file(GMLVarHandle(string(working_directory) + u"\\DreskelIntro.mp3"));
  Var(self, kSlot_setpiece_flag_161) = random_real(1);
  Var(self, kSlot_phase) = 0;
  Var(self, kSlot_screen_counter_104) = kBarsStart;
  Var(self, kSlot_wait_timer) = kHoldFrames;
  const GMLVarHandle level = scr_level_number(self, other);
  // The progress entry follows the current level's number, while the grade entry is the fixed
  // index 12. Both are written before the save, so that it can take them in.
  Global(kGlobal_level_progress).Index(level.ToInt()) = 1;
  Global(kGlobal_level_best_grades).Index(kCinematicLevelGrade) = kCompletedGrade;
  scr_write_save_data(self, other);
}

// There is no fade-out here: menu_locked stays at the 0 set by the create, and the last bar phase
// requests the room directly.
void obj_screen_409_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace interlude;
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Cinematic);
  GMLVarHandle &facing = Var(self, kSlot_facing);
  facing += kFacingStep;
  const double f = facing.ToReal();
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(Colour(c_red), Colour(c_orange), lengthdir_x(0.25, f) + 0.7));
  const GMLColour cycle = merge_color(
      merge_color(Colour(c_white), Colour(c_fuchsia), lengthdir_x(0.2, f * 3.12) + 0.25),
      Colour(c_white), lengthdir_y(0.225, f * 1.73) + 0.625);
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(Colour(c_yellow), cycle, lengthdir_y(0.5, f * 1.73) + 0.5));
  DrawBand(self);
  Global(kGlobal_menu_colour) = c_black;
  const double w = View(view_wview);
  const double h = View(view_hview);
  // Parts and tickers are drawn through a rocking projection. f gains 0.25 a frame, which times 4
  // is one degree, so the angle swings between -3.5 and 3.5 once in 360 frames. It is set back to
  // 0 below, or the fade and the bars would tilt too.
  d3d_set_projection_ortho(0, 0, w, h, lengthdir_x(kRock, f * kRockRate));
  DrawParts();
  DrawBottomTickers(self, kCinematicTickerStep, TickerWrap::RightEdge,
                    Colour(Global(kGlobal_menu_colour)));
  d3d_set_projection_ortho(0, 0, w, h, 0);
  FadeIn(self, dressing);
  // The bars move before their depth is read, so this frame shows the new value. The wash is drawn
  // ahead of them so that they cover it.
  MoveBars(self);
  draw_set_color(c_black.ToColour());
  DrawWash(self);
  const double bars = Var(self, kSlot_screen_counter_104).ToReal();
  draw_rectangle(0, 0, w, bars);
  draw_rectangle(0, h, w, h - bars);
  DrawScreenFinish(self, dressing);
}

} // namespace gml
