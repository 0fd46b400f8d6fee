/*
 * Draws the results screen each frame and, once it is confirmed, ends it. The draw event advances
 * the animation clock, paints the backdrop from back to front, lays the panel surface filled by
 * the step event over it and closes with flash, fade and finish. DrawBackdrop has to come first,
 * since it sets the global menu colour that tints the menu parts and the horizon. After the
 * confirm, Fade counts the pulse down and hands over to Leave, which picks the next room and
 * closes the level's bookkeeping.
 */
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "game/objects/front_end/results/GradeResultsScreen.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/RoomSequence.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace graded_draw {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr double kHorizon = 0.6;
constexpr double kBandMargin = 40;
constexpr double kRimRadius = 63;
constexpr double kDiscRadius = 60;
constexpr double kHorizonWrap = 144;
constexpr double kHorizonDrift = 0.05;
constexpr int32_t kHorizonTiles = 11;
constexpr double kHorizonTileWidth = 48;
constexpr double kFlashStep = 0.1;
constexpr int32_t kFadeInStep = 10;
constexpr int32_t kFadeOutStep = 5;
constexpr double kFadeDone = 180;
constexpr int32_t kLeastGradeForMaskRoom = 7; // "C-"

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

void DrawBackdrop(GMLObjectInstance *self) {
  const double p = Real(self, kSlot_screen_amount_157);
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double x0 = View(view_xview);
  const double y0 = View(view_yview);
  GMLVarHandle &edge = Var(self, kSlot_text_colour);
  GMLVarHandle &inner = Var(self, kSlot_back_colour);
  edge.SetColour(make_color_hsv(0, 255, 15));
  // The outer merge reaches 0.25 at most, so maroon takes no more than a quarter of the mix.
  const GMLColour cycle = merge_color(
      merge_color(Colour(c_fuchsia), Colour(c_red),
                  lengthdir_x(0.5, 3.12 * p) + 0.5),
      Colour(c_maroon), lengthdir_y(0.125, 1.73 * p) + 0.125);
  inner.SetColour(merge_color(Colour(c_yellow), cycle,
                              lengthdir_y(0.5, 1.73 * p) + 0.5));
  d3d_set_projection_ortho(0, 0, w, h, 0);
  draw_rectangle_color(x0, y0 + kBandMargin, x0 + w, y0 + h - kBandMargin,
                       edge.ToColour(), edge.ToColour(), inner.ToColour(),
                       inner.ToColour());
  GMLVarHandle &disc = Var(self, kSlot_screen_colour_200);
  disc.SetColour(merge_color(Colour(c_orange), Colour(c_yellow),
                             lengthdir_x(0.5, 3 * p) + 0.5));
  // The rim's radius is 3 larger than that of the disc painted over it, which leaves a ring 3 wide
  // in a colour halfway between sky and disc.
  const GMLColour rim = merge_color(Colour(inner), Colour(disc), 0.5);
  draw_set_color(&rim);
  draw_circle(w / 2, kHorizon * h, kRimRadius);
  // The amount stays between 0 and 0.5, so the centre is at least half white.
  const GMLColour centre = merge_color(Colour(c_white), Colour(c_yellow),
                                       lengthdir_x(0.25, 2 * p) + 0.25);
  const GMLColour outer = merge_color(Colour(c_orange), Colour(c_yellow),
                                      lengthdir_x(0.5, 3 * p) + 0.5);
  draw_circle_color(w / 2, kHorizon * h, kDiscRadius, &centre, &outer);
  // Read later in the same frame by DrawMenuParts and DrawHorizon.
  Global(kGlobal_menu_colour)
      .SetColour(merge_color(Colour(disc), Colour(inner), 0.5));
  // Painted after the disc to cover its part below the horizon, down to the lower margin. The
  // gradient is turned round against the sky's: the inner colour lies at the horizon and the dark
  // one at the bottom.
  draw_rectangle_color(x0, kHorizon * h, x0 + w, y0 + h - kBandMargin,
                       inner.ToColour(), inner.ToColour(), edge.ToColour(),
                       edge.ToColour());
}

// Draws the part instances from here with their own position, scale and alpha, but blends the menu
// colour towards white by each part's facing: 0 gives pure white, 180 the plain menu colour.
void DrawMenuParts() {
  const GMLColour &tint = Colour(Global(kGlobal_menu_colour));
  With(obj_title_menu_part, [&tint](GMLObjectInstance *part) {
    const GMLColour colour =
        merge_color(tint, Colour(c_white),
                    lengthdir_x(0.5, Var(part, kSlot_facing).ToReal()) + 0.5);
    draw_sprite_ext(Var(part, kSlot_sprite_index).ToSprite(),
                    Var(part, kSlot_image_index).ToInt(),
                    Var(part, kSlot_x).ToReal(), Var(part, kSlot_y).ToReal(),
                    Var(part, kSlot_image_xscale).ToReal(),
                    Var(part, kSlot_image_yscale).ToReal(),
                    Var(part, kSlot_image_angle).ToReal(), &colour,
                    Var(part, kSlot_image_alpha).ToReal());
  });
}

void DrawShade() {
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double x0 = View(view_xview);
  const double y0 = View(view_yview);
  draw_set_blend_mode(kBlendSubtractive);
  // Kept as the screen has it: the shade's top edge is h - 39, not y0 + h - 39.
  draw_rectangle_color(x0, h - 39, x0 + w, y0 + h - 50, c_black.ToColour(),
                       c_black.ToColour(), c_white.ToColour(),
                       c_white.ToColour());
  // Back to normal blending, or the horizon and the panel drawn next would be subtracted too.
  draw_set_blend_mode(kBlendNormal);
}

// Three layers of the horizon sprite, the front one drifting left by 0.05 a
// frame and jumping back right by 144 (three tiles) once past -144.
void DrawHorizon(GMLObjectInstance *self) {
  GMLVarHandle &scroll = Var(self, kSlot_scene_value_270);
  // The jump hardly shows because it matches whole tiles of 48: the front layer moves by exactly
  // three, while the layers at 0.666 and 0.333 of the offset move by about 95.9 and 47.95, close
  // to two tiles and one.
  if (scroll > -kHorizonWrap)
    scroll -= kHorizonDrift;
  else
    scroll += kHorizonWrap;
  const double h = View(view_hview);
  const double offset = scroll.ToReal();
  const GMLColour &tint = Colour(Global(kGlobal_menu_colour));
  // The layers get brighter towards the front: a quarter, a half and three quarters of the menu
  // colour over black.
  const GMLColour back = merge_color(Colour(c_black), tint, 0.25);
  const GMLColour middle = merge_color(Colour(c_black), tint, 0.5);
  const GMLColour front = merge_color(Colour(c_black), tint, 0.75);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  for (i = 0; i < kHorizonTiles; i += 1) {
    const double x = kHorizonTileWidth * i.ToReal();
    draw_sprite_ext(spr_950.ToSprite(), 1, 0.666 * offset + x,
                    kHorizon * h - 2, 1, 1, 0, &back, 1);
    draw_sprite_ext(spr_950.ToSprite(), 0, 0.333 * offset + x,
                    kHorizon * h - 1, 1, 1, 0, &middle, 1);
    draw_sprite_ext(spr_950.ToSprite(), 0, offset + x, kHorizon * h, 1, 1, 0,
                    &front, 1);
  }
}

// The flash is drawn at its alpha before the alpha falls, so it shows 11
// times: ten subtractions of 0.1 leave a tiny positive remainder.
void DrawFlash(GMLObjectInstance *self) {
  // RevealGrade sets this slot to 1 when the grade appears, and from then on it serves as the
  // alpha of the white rectangle.
  GMLVarHandle &flash = Var(self, kSlot_setpiece_flag_161);
  if (!(flash > 0))
    return;
  draw_set_alpha(flash.ToReal());
  flash -= kFlashStep;
  draw_set_color(c_white.ToColour());
  draw_rectangle(0, 0, View(view_wview), View(view_hview));
  // Restores full alpha, which would otherwise carry over into the drawing that follows.
  draw_set_alpha(1);
}

// Reads the number back from the text by joining its digits in order: a text containing 2,500
// gives 2500. The text must hold no other digits, or they would become part of the number.
double UnlockScore(GMLObjectInstance *self) {
  return real(string_digits(string(Var(self, kSlot_par_text))));
}

// A score equal to the unlock score is enough, provided the entry at the global index is still 0.
// Both Fade and Leave ask this.
bool MaskWaiting(GMLObjectInstance *self) {
  return Global(kGlobal_score) >= UnlockScore(self) &&
         Global(kGlobal_masks_unlocked)
                 .Index(Global(kGlobal_menu_amount_146).ToInt()) == 0;
}

// Has to return a defined room, because Leave takes a defined slot as the sign that it has already
// run.
GMLVarHandle NextLevelRoom(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle next =
      scr_next_room_after_level(self, other, Global(kGlobal_level_room));
  if (next.GetType() == eGMLVarType_Undefined) {
    // Mended: with no room to go to the exit repeated every frame (music
    // restarted, statistics reset, the save written) and never left.
    Quelm::ttyPrintf(Quelm::PTTY_WARNING,
                     "results: no room follows the finished level; going to "
                     "room 1\n");
    next = rm_1;
  }
  return next;
}

void Leave(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &next = Var(self, kSlot_menu_room_151);
  // The exit runs once: the room it chose is kept until the room changes.
  if (next.GetType() != eGMLVarType_Undefined)
    return;
  Global(kGlobal_level_progress).Index(scr_level_number(self, other).ToInt()) =
      1;
  // Two ways lead to room 67: a waiting mask together with a final grade of at least 7, or the
  // counter above 0 whatever the score and grade. This is tested before the timer, so room 67 wins
  // over room 159 when both apply.
  const bool maskRoom =
      (MaskWaiting(self) &&
       scr_grade_to_number(self, other, Var(self, kSlot_final_grade)) >=
           kLeastGradeForMaskRoom) ||
      Global(kGlobal_hud_counter_587) > 0;
  if (maskRoom)
    next = rm_67;
  else if (Global(kGlobal_screen_timer_227) > 0)
    next = rm_159;
  else
    next = NextLevelRoom(self, other);
  // Emptied for all three exits, ahead of the steps that only the exit to the next level takes.
  ds_list_clear(Global(kGlobal_stats_list).ToList());
  // The rooms 67 and 159 save on their own way out.
  if (!(next == rm_67) && !(next == rm_159)) {
    music_stop();
    // The volume is already 0 when the next file starts on the following line.
    music_set_volume(0);
    music_play_file(Var(self, kSlot_music_file));
    scr_reset_level_stats(self, other);
    scr_write_save_data(self, other);
  }
  room_goto(next.ToRoom());
}

// One pulse serves both directions: up by 10 a frame until 180, which takes 18 frames, then down
// by 5 after the confirm, 36 frames from the top. A confirm that came during the fade in would
// turn round from the value reached. FadeWashColours is called before each wash is drawn.
void Fade(GMLObjectInstance *self, GMLObjectInstance *other,
          const ScreenDressingRow &dressing) {
  GMLVarHandle &pulse = Var(self, kSlot_pulse_angle);
  if (Var(self, kSlot_menu_locked) == 0 && pulse < kFadeDone) {
    pulse += kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, dressing.wash, false);
  }
  if (!(Var(self, kSlot_menu_locked) == 1))
    return;
  // Tested before the subtraction, so the exit comes on the frame after the pulse has reached 0.
  // If further frames are drawn before the room changes, they come back here and Leave stops at
  // its guard.
  if (!(pulse > 0)) {
    Leave(self, other);
    return;
  }
  const bool keepVolume = MaskWaiting(self) ||
                          Global(kGlobal_screen_timer_227) > 0 ||
                          Global(kGlobal_hud_counter_587) > 0;
  // The volume follows the pulse, 180 giving 1 and 90 giving 0.5; otherwise it is left alone and
  // the music plays on through the fade.
  if (!keepVolume)
    music_set_volume(pulse.ToReal() * (1.0 / 180));
  pulse -= kFadeOutStep;
  FadeWashColours(self);
  DrawFadeWash(self, dressing.wash, true);
}

} // namespace graded_draw

void obj_results_screen_draw(GMLObjectInstance *self, GMLObjectInstance *other) {
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::Results);
  // Advanced here once a draw and read by the step event too, so the panel's colours run on the
  // same clock as the backdrop.
  Var(self, kSlot_screen_amount_157) += 0.25;
  graded_draw::DrawBackdrop(self);
  graded_draw::DrawMenuParts();
  graded_draw::DrawShade();
  graded_draw::DrawHorizon(self);
  // Lies over the backdrop and under the flash, so the flash whitens the panel as well.
  DrawOutlinedSurface(Global(kGlobal_view_surface), dressing.surface,
                      graded_draw::Colour(c_white));
  graded_draw::DrawFlash(self);
  const double w = graded_draw::View(view_wview);
  const double h = graded_draw::View(view_hview);
  d3d_set_projection_ortho(0, 0, w, h, 0);
  // Facing is the reveal counter of the step event, which goes on cycling after the last line, so
  // the view keeps swaying by at most 2 degrees either way.
  view_angle.Index(0) =
      lengthdir_y(2, 2.33 * graded_draw::Real(self, kSlot_facing));
  graded_draw::Fade(self, other, dressing);
  DrawScreenFinish(self, dressing);
}

} // namespace gml
