/*
 * Presents newly unlocked weapons as a strip that slides to the current one, reveals it from a
 * silhouette and then fades out into the next level's room. The step reads the pad and paints the
 * title and weapon name into global.view_surface; the draw puts background, strip, flash and that
 * surface on screen, then advances the reveal and the fade. The passes share instance variables:
 * line_index is the current weapon, speed_factor the reveal from 0 to 1, scene_flag_258 the flash,
 * pulse_angle the fade and menu_locked the signal to leave. Since Reveal and Fade run last, their
 * changes reach the other passes on the next draw.
 */
#include "game/objects/level_scenes/screens/UnlockScreen.h"

#include <string>

#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/RoomSequence.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/UnlockAnnouncements.h"
#include "game/tables/GameGlobals.h"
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
namespace unlock_screen {

constexpr int32_t kWeapons = 23;
constexpr int32_t kFirstFriendWeapon = 7;
constexpr int32_t kLastStartFlag = 15; // line_index stops at 7 + 15 = 22
constexpr int32_t kFirstNameText = 1369;
constexpr int32_t kTitleText = 1644;
constexpr int32_t kPadStart = 5;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr double kStripMargin = 40;
constexpr double kStripSpacing = 100;
// The x at which the current weapon settles. The strip's origin heads for 200 - 100 * line_index:
// for weapon 7 that is -500, and -500 + 7 * 100 = 200.
constexpr double kStripRest = 200;
constexpr double kStripEase = 0.05;
constexpr double kStripLeave = 10;
constexpr double kMostLayers = 22;
constexpr double kBarHeight = 45;
constexpr double kBarGrowth = 40;
constexpr double kRevealStep = 0.05;
constexpr double kUnrevealStep = 0.1;
constexpr double kFlashStep = 0.05;
constexpr double kFadeFull = 180;
// Must divide 180 evenly, because DrawStrip compares the fade with exactly 180; 36 steps of 5 meet
// it.
constexpr double kFadeStep = 5;
const FadeWashRow kWash = {WashPlace::RoomView, 10};
const SurfaceOffset kOutline[] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
const OutlinedSurfaceRow kTextLayer = {kOutline, false};

// The pointer is dereferenced at once, so the value passed in must hold a colour.
const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

// Flag 0 belongs to weapon 7 and flag 15 to weapon 22, so the weapon must not be below 7.
GMLVarHandle FriendFlag(const GMLVarHandle &weapon) {
  return Global(kGlobal_ach_new_friends_progress)
      .Index((weapon - kFirstFriendWeapon).ToInt());
}

// True for as long as either button is down, not just on the press; the step's latch turns a hold
// into a single press. The second button's number is read from the global at each call, so a
// changed binding counts at once.
bool PadConfirmHeld(GMLObjectInstance *self, GMLObjectInstance *other) {
  const GMLVarHandle pad(0);
  if (scr_pad_check_button(
          self, other, pad,
          scr_pad_button_mask(self, other, GMLVarHandle(kPadStart)))
          .ToBool())
    return true;
  return scr_pad_check_button(
             self, other, pad,
             scr_pad_button_mask(self, other, Global(kGlobal_menu_value_600)))
      .ToBool();
}

// A stack of copies of the text, one per pass while the pass counter
// (loop_index) is below the layer count, which is re-read before each pass:
// a count c gives ceil(c) copies. Each later copy is whiter, larger and moved
// by `lift` pixels.
void DrawLayers(GMLObjectInstance *self, const std::u16string &text,
                const GMLColour &base, double y, double lift) {
  const double w = View(view_wview);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  for (i = 0; i < Var(self, kSlot_menu_position_172); i += 1) {
    // Pass 10, for example, is drawn at 1.1 times the size, 10/22 of the way to white and, with a
    // lift of 0.5, 5 pixels lower. At most 22 layers end with pass 21, so even the top copy keeps
    // a trace of the base colour.
    const double n = i.ToReal();
    const GMLColour colour =
        merge_color(base, Colour(c_white), n * (1.0 / kMostLayers));
    draw_set_color(&colour);
    draw_text_transformed(w / 2, y + lift * n, text, 1 + 0.01 * n,
                          1 + 0.01 * n, 0);
  }
}

void PaintTexts(GMLObjectInstance *self) {
  const GMLVarHandle &surface = Global(kGlobal_view_surface);
  surface_set_target(surface.ToSurface());
  // Cleared to full transparency, so that only the texts cover the scene when the draw composes
  // the surface.
  draw_clear_alpha(c_black.ToColour(), 0);
  Var(self, kSlot_loop_index) = 0;
  draw_set_font(fnt_0.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignCentre);
  const double h = View(view_hview);
  const double t = Real(self, kSlot_facing);
  const double s = Real(self, kSlot_speed_factor);

  GMLVarHandle &layers = Var(self, kSlot_menu_position_172);
  // Swings between -8 and 22 once in 120 draws and is then held to 1 to 22: t = 0 gives 22 copies
  // of the title, t = 60 gives 1.
  layers = lengthdir_x(15, 3 * t) + 7;
  if (layers < 1)
    layers = 1;
  if (layers > kMostLayers)
    layers = kMostLayers;
  Var(self, kSlot_loop_index) = 0;
  DrawLayers(self, GameText(kTitleText),
             merge_color(Colour(c_purple), Colour(c_fuchsia),
                         lengthdir_x(0.5, 3.232 * t) + 0.5),
             0.15 * h, -0.5);

  // No name layer while s is 0, at least one while it is above.
  layers = (lengthdir_x(15, 3 * t - 180) + 7) * s;
  // Half a turn behind the title, so the name is thick when the title is thin. With s = 0.5, t =
  // 60 gives 11 layers; t = 0 gives -4, which is raised to 0.5 and still draws one copy. With s =
  // 0 both sides are 0 and the count stays 0.
  if (layers < ceil(1 * s))
    layers = 1 * s;
  if (layers > kMostLayers)
    layers = kMostLayers;
  Var(self, kSlot_loop_index) = 0;
  DrawLayers(self,
             string(Var(self, kSlot_unlock_names)
                        .Index(Var(self, kSlot_line_index).ToInt())),
             merge_color(Colour(c_aqua), Colour(c_teal),
                         lengthdir_x(0.5, 3.232 * t) + 0.5),
             h - 0.15 * h, 0.5);
  // Without this, the drawing that follows would land in the text surface.
  surface_reset_target();
}

void DrawBackground(GMLObjectInstance *self) {
  const double w = View(view_wview);
  const double h = View(view_hview);
  const double t = Real(self, kSlot_facing);
  const double s = Real(self, kSlot_speed_factor);
  // The upper colour is black while s is 0; fully revealed, it lies 0.5 to 0.7 of the way to the
  // pulsing red.
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(
          Colour(c_black),
          merge_color(Colour(c_red), Colour(c_maroon),
                      lengthdir_x(0.5, 2.21 * t) + 0.5),
          0.6 * s + lengthdir_x(0.1 * s, t)));
  // The lower colour goes the other way: 0.1 to 0.3 navy while nothing is revealed, black once s
  // is 1.
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(merge_color(Colour(c_black), Colour(c_navy),
                                         lengthdir_x(0.1, t) + 0.2),
                             Colour(c_black), s));
  // The screen's clock advances here, once per draw. The weapons drawn afterwards already use the
  // new value, and so does the next PaintTexts.
  Var(self, kSlot_facing) += 1;
  const GMLColour *back = Var(self, kSlot_back_colour).ToColour();
  const GMLColour *text = Var(self, kSlot_text_colour).ToColour();
  draw_rectangle_color(0, kBarHeight, w, h - kBarHeight, back, back, text,
                       text);
  // The bars light up grey with the flash and widen with the reveal.
  const GMLColour bars = merge_color(Colour(c_black), Colour(c_dkgray),
                                     Real(self, kSlot_scene_flag_258));
  draw_set_color(&bars);
  // Each bar grows from 45 to 85 pixels as s goes from 0 to 1. The bars come after the gradient
  // because they then reach over its edges.
  draw_rectangle(0, 0, w, kBarHeight + kBarGrowth * s);
  draw_rectangle(0, h - kBarHeight - kBarGrowth * s, w, h);
}

// Weapon i of the strip at its place, scale and wobble.
void DrawWeapon(GMLObjectInstance *self, GMLSpriteRef *sprite, double i,
                double scale, const GMLColour *colour) {
  const double t = Real(self, kSlot_facing);
  // The weapon's number is also its frame in the sprite. Its angle swings between 21 and 29
  // degrees, each weapon 70 degrees of phase behind its left neighbour, so the motion runs along
  // the strip as a wave.
  draw_sprite_ext(sprite, Quelm::truncateToInt32(i),
                  Real(self, kSlot_target_x) + kStripSpacing * i,
                  View(view_hview) / 2, scale, scale,
                  lengthdir_x(4, 3 * t - 70 * i) + 25, colour, 1);
}

void DrawStrip(GMLObjectInstance *self) {
  GMLVarHandle &x = Var(self, kSlot_target_x);
  const GMLVarHandle &line = Var(self, kSlot_line_index);
  // The strip waits off to the right until the fade-in is complete, then covers a twentieth of the
  // remaining way per draw: 100 pixels off, it moves 5, then 4.75. A changed line_index moves the
  // goal, and the same line slides the strip on.
  if (Var(self, kSlot_pulse_angle) == kFadeFull)
    x += ((kStripRest - x.ToReal()) - kStripSpacing * line.ToReal()) *
         kStripEase;
  // Roughly 360 pixels to the left over the 36 draws of a full fade-out.
  if (Var(self, kSlot_menu_locked) == 1)
    x -= kStripLeave;

  const double s = Real(self, kSlot_speed_factor);
  GMLVarHandle &colour = Var(self, kSlot_current_colour);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  for (i = 0; i < sprite_get_number(Var(self, kSlot_sprite_index).ToSprite());
       i += 1) {
    // Left out here because it is drawn after the loop; otherwise its right-hand neighbour could
    // cover it.
    if (i == line)
      continue;
    if (i > line)
      colour.SetColour(Colour(c_black)); // weapons not yet reached: silhouettes
    if (i < line)
      colour.SetColour(
          merge_color(Colour(c_white), Colour(c_black), 0.2 * s));
    // The other weapons shrink from 2 to 1.5 times their size as the current one grows from 2 to
    // 3.
    DrawWeapon(self, Var(self, kSlot_sprite_index).ToSprite(), i.ToReal(),
               2 - 0.5 * s, colour.ToColour());
  }
  // The current weapon last, in front, from black to its colours.
  i = line;
  // This colour stays in current_colour, where DrawFlash picks it up, so the strip has to be drawn
  // before the flash.
  colour.SetColour(merge_color(Colour(c_black), Colour(c_white), s));
  DrawWeapon(self, Var(self, kSlot_sprite_index).ToSprite(), i.ToReal(),
             2 + s, colour.ToColour());
}

// Kept as the game has it: the tint multiplies components between 0 and 1 and
// keeps their integer parts, so it is black unless both are exactly 1, and the
// additive overlay adds next to nothing.
void DrawFlash(GMLObjectInstance *self) {
  GMLVarHandle &flash = Var(self, kSlot_scene_flag_258);
  if (!(flash > 0))
    return;
  draw_set_blend_mode(kBlendAdditive);
  Var(self, kSlot_flash_colour)
      .SetColour(merge_color(Colour(c_black), Colour(c_white), flash.ToReal()));
  const GMLColour &lit = Colour(Var(self, kSlot_flash_colour));
  const GMLColour &entry = Colour(Var(self, kSlot_current_colour));
  GMLVarHandle &red = Var(self, kSlot_tint_red);
  GMLVarHandle &green = Var(self, kSlot_tint_green);
  GMLVarHandle &blue = Var(self, kSlot_tint_blue);
  red = color_get_red(lit) * color_get_red(entry);
  green = color_get_green(lit) * color_get_green(entry);
  blue = color_get_blue(lit) * color_get_blue(entry);
  Var(self, kSlot_tint_colour)
      .SetColour(make_color_rgb(Quelm::truncateToInt32(red.ToReal()),
                                Quelm::truncateToInt32(green.ToReal()),
                                Quelm::truncateToInt32(blue.ToReal())));
  // Same index, scale and clock as the current weapon in DrawStrip, so the overlay lies exactly on
  // top of it.
  DrawWeapon(self, spr_1487.ToSprite(), Real(self, kSlot_line_index),
             2 + Real(self, kSlot_speed_factor),
             Var(self, kSlot_tint_colour).ToColour());
  // A flash set to 1 lasts about 20 draws; DrawBackground reads the same value for the bars.
  flash -= kFlashStep;
  // The texts and the fade wash are drawn next and need the normal mode back.
  draw_set_blend_mode(kBlendNormal);
}

// The first unlock grows and colours in over 20 draws, then flashes once with
// sound 45; each later unlock flashes at its press and sounds again here, when
// revealed_index catches up.
void Reveal(GMLObjectInstance *self) {
  GMLVarHandle &s = Var(self, kSlot_speed_factor);
  if (Var(self, kSlot_mode) == 1) {
    if (s < 1) {
      s += kRevealStep;
    } else if (Var(self, kSlot_revealed_index) == Var(self, kSlot_line_index)) {
      // Reached on a draw after the flash was set off at the earliest, since the branch below only
      // brings revealed_index up to date.
      Var(self, kSlot_active) = 1;
    } else {
      // revealed_index starts at 0 and line_index at 7 or more, so the first completed reveal is
      // sure to come through here.
      Var(self, kSlot_revealed_index) = Var(self, kSlot_line_index);
      Var(self, kSlot_scene_flag_258) = 1;
      sound_play(snd_45.ToSound());
    }
    return;
  }
  // In any mode but 1 the reveal runs back, twice as fast as it grew. The last step goes straight
  // to 0, so s cannot turn negative and upset the scales and layer counts.
  if (s > kUnrevealStep)
    s -= kUnrevealStep;
  else
    s = 0;
}

GMLVarHandle NextLevelRoom(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle next =
      scr_next_room_after_level(self, other, Global(kGlobal_level_room));
  if (next.GetType() == eGMLVarType_Undefined) {
    // Mended: with no room to go to, the way out ran again every draw (save,
    // statistics reset and music each frame) and never left.
    Quelm::ttyPrintf(Quelm::PTTY_WARNING,
                     "unlock screen: no room follows the finished level; going "
                     "to room 1\n");
    next = rm_1;
  }
  // Never undefined, which Leave depends on: it takes an undefined room to mean that it has not
  // run yet.
  return next;
}

// The next track is named before the next-room script, which replaces it when
// a chapter ends, and played after it.
void Leave(GMLObjectInstance *self, GMLObjectInstance *other) {
  // The create deliberately has no start value for this variable in its list: any value here would
  // make Leave return at once.
  GMLVarHandle &next = Var(self, kSlot_menu_room_151);
  // Runs once: the room it chose is kept until the room changes.
  if (next.GetType() != eGMLVarType_Undefined)
    return;
  // A reference to the variable, not a copy, so a name that the next-room script stores there is
  // the one played below.
  GMLVarHandle &music = Var(self, kSlot_music_file);
  music = string(working_directory) + u"\\Olvane.mp3";
  next = NextLevelRoom(self, other);
  // Saved before scr_reset_level_stats, while the finished level's statistics are still in place.
  scr_write_save_data(self, other);
  music_stop();
  // Set before the new track starts, so it begins silent.
  music_set_volume(0);
  music_play_file(music);
  scr_reset_level_stats(self, other);
  room_goto(next.ToRoom());
}

void Fade(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &fade = Var(self, kSlot_pulse_angle);
  // Runs for the first 36 draws, unless the lock comes earlier; the fade-out then starts from the
  // value reached.
  if (Var(self, kSlot_menu_locked) == 0 && fade < kFadeFull) {
    fade += kFadeStep;
    FadeWashColours(self);
    DrawFadeWash(self, kWash, false);
  }
  if (!(Var(self, kSlot_menu_locked) == 1))
    return;
  if (fade > 0) {
    fade -= kFadeStep;
    // The music follows the fade: 90 gives half volume, 0 silence. A lock during the fade-in sets
    // the volume to match at once, so at 90 it goes to 85/180, about 0.47.
    music_set_volume(fade.ToReal() * (1.0 / kFadeFull));
    FadeWashColours(self);
    DrawFadeWash(self, kWash, true);
    // The draw that brings the fade to 0 still paints its wash; Leave follows on the next draw.
    return;
  }
  Leave(self, other);
}

} // namespace unlock_screen

void obj_unlock_screen_create(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  using namespace unlock_screen;
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  RemakeClearedSurface(Global(kGlobal_view_surface), View(view_wview),
                       View(view_hview));
  // Weapon 0 starts 40 pixels beyond the view's right edge and the others further right, so the
  // strip enters from that side.
  Var(self, kSlot_target_x) = View(view_wview) + kStripMargin;
  GMLVarHandle &line = Var(self, kSlot_line_index);
  line = kFirstFriendWeapon;
  // The flag is tested first; flags 0 to 14 all set give 22 whatever flag 15
  // holds.
  while (FriendFlag(line) == 1 && line - kFirstFriendWeapon < kLastStartFlag)
    line += 1;
  for (int32_t slot : {kSlot_facing, kSlot_speed_factor, kSlot_mode,
                       kSlot_revealed_index, kSlot_scene_flag_258,
                       kSlot_menu_locked, kSlot_pulse_angle})
    Var(self, slot) = 0;
  GMLVarHandle &names = Var(self, kSlot_unlock_names);
  // Names are stored under the weapon's own number, 0 to 22, so PaintTexts can look them up by
  // line_index directly.
  for (int32_t n = 0; n < kWeapons; ++n)
    names.Index(n) = GameText(kFirstNameText + n);
}

void obj_unlock_screen_step(GMLObjectInstance *self,
                            GMLObjectInstance *other) {
  using namespace unlock_screen;
  if (Global(kGlobal_gamepad_mode) == 1) {
    GMLVarHandle &latch = Var(self, kSlot_input_latch_a);
    if (PadConfirmHeld(self, other)) {
      // One press shows one weapon however long it is held; the latch opens again only when both
      // buttons are up.
      if (latch == 0) {
        latch = 1;
        scr_show_next_unlocked_weapon(self, other);
      }
    } else {
      latch = 0;
    }
  }
  scr_steam_update(self, other);
  // Painted after the pad is handled, so a weapon chosen in this step already has its name on the
  // surface that the draw composes.
  PaintTexts(self);
}

void obj_unlock_screen_global_left_press(GMLObjectInstance *self,
                                         GMLObjectInstance *other) {
  // In gamepad mode the step handles confirmation, so a click is ignored there.
  if (Global(kGlobal_gamepad_mode) == 1)
    return;
  ConfirmRewardScreen(self, other);
}

void obj_unlock_screen_draw(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace unlock_screen;
  scr_check_achievement_new_friends(self, other);
  DrawBackground(self);
  DrawStrip(self);
  DrawFlash(self);
  // The texts go over weapons and flash, with copies one pixel to each side as their outline; the
  // fade wash comes later and covers them as well.
  DrawOutlinedSurface(Global(kGlobal_view_surface), kTextLayer,
                      Colour(c_white));
  Reveal(self);
  Fade(self, other);
}

} // namespace gml
