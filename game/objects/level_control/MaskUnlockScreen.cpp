/*
 * Drives the mask reveal as a small state machine stepped by confirms and draws. The create picks
 * the first mask; a first confirm sets mode to 1, which lets a reveal angle fall from 180 to 0
 * over the draws, and later confirms walk the list of picked-up masks until the menu locks, fades
 * and leaves. Sizes, colours and positions come from that angle and from a running phase, fed
 * through lengthdir_x, which is length times cosine. The step paints the title into a shared
 * surface, and the draw lays it over the scene and mask.
 */
#include "game/objects/level_control/MaskUnlockScreen.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/RoomSequence.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/ScoringTables.h"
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
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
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
namespace mask_unlock {

constexpr double kPhaseRange = 10000;
// An angle in degrees: its cosine runs from -1 here to 1 at 0, so each value tied to it eases from
// one extreme to the other. At 5 a draw, 180 takes 36 draws.
constexpr double kRevealStart = 180;
constexpr double kRevealStep = 5;
// Not an angle but a countdown: at 10 a draw the fade lasts 18 draws, and the 19th leaves.
constexpr double kFadeStart = 180;
constexpr double kFadeStep = 10;
constexpr int32_t kIdleAlarm = 100;
constexpr int32_t kMaskNames = 27;
constexpr int32_t kFirstMaskNameText = 1217;
constexpr int32_t kLastMaskNameText = 1883; // the name of mask 26
constexpr int32_t kAnnouncementText = 1603;
constexpr int32_t kUnlockedMessageText = 1864;
constexpr int32_t kLowestRevealedGrade = 7;
constexpr int32_t kPadStart = 5;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr int32_t kBlendSubtractive = 2;
// 32 rays at 11.25 degrees make exactly 360, so changing one constant needs the other changed too.
constexpr int32_t kRays = 32;
constexpr double kRayAngle = 11.25;
constexpr double kMaskSource = 120;
constexpr double kProjectionWidth = 399;
constexpr double kProjectionHeight = 255;

// The rows hold addresses, so a room constant's value is read at the lookup and not when this
// table is built.
const LevelMaskRow kLevelMasks[] = {
    {&rm_12, 1},   {&rm_24, 2},   {&rm_25, 3},   {&rm_26, 4},   {&rm_37, 5},
    {&rm_38, 6},   {&rm_69, 7},   {&rm_71, 8},   {&rm_103, 9},  {&rm_104, 10},
    {&rm_105, 11}, {&rm_75, 12},  {&rm_113, 13}, {&rm_149, 14}, {&rm_146, 15},
    {&rm_137, 16}, {&rm_138, 17},
};

// The four corners of the mask light up one after another as the reveal angle
// falls below these.
struct CornerRow {
  int32_t slot;
  // Exclusive: at the starting angle of 180 even the first corner is still black, so the mask
  // waits as a silhouette.
  double below;
};
// The slots stand in the order draw_sprite_general takes its corner colours: top left, top right,
// bottom right, bottom left. The light therefore travels clockwise.
const CornerRow kCorners[] = {
    {kSlot_back_colour, 180},
    {kSlot_text_colour, 135},
    {kSlot_screen_colour_200, 90},
    {kSlot_corner_colour_4, 45},
};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
// Reads view 0 only.
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

GMLVarHandle MaskOnShow() { return Global(kGlobal_menu_amount_146); }
GMLVarHandle UnlockFlag(const GMLVarHandle &mask) {
  return Global(kGlobal_masks_unlocked).Index(mask.ToInt());
}

// A room without a row gives mask 0, so the result alone does not tell whether the level has a
// mask of its own.
GMLVarHandle LevelMask() {
  for (const LevelMaskRow &row : kLevelMasks) {
    if (Global(kGlobal_level_room) == *row.room)
      return GMLVarHandle(row.mask);
  }
  return GMLVarHandle(0);
}

// Tells that either button is down, not that it was just pressed; the step's latch turns this into
// one action per press.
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

// The mouse's confirm: the first arms the reveal (and unlocks the mask at
// once), each later one after the reveal shows the next picked-up mask behind a
// flash, and the one after the last locks the screen.
void ConfirmByMouse(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &mode = Var(self, kSlot_mode);
  if (mode == 0) {
    mode = 1;
    // Set before the reveal has run, so RevealProgress finds the flag at 1 and shows no message
    // for this mask. A later mask arrives with its flag untouched and is announced if it was still
    // locked.
    UnlockFlag(MaskOnShow()) = 1;
    return;
  }
  // The angle stays at 0 once it gets there, so later masks appear fully lit, without a reveal of
  // their own.
  if (!(Var(self, kSlot_menu_value_211) == 0))
    return; // the reveal still runs
  // The index of the next list entry to show. With two masks picked up and the counter at 0, two
  // confirms show entries 0 and 1, and the third finds 2 < 2 false and locks the screen.
  GMLVarHandle &next = Var(self, kSlot_menu_counter_146);
  if (next < Global(kGlobal_hud_counter_587)) {
    Global(kGlobal_menu_amount_146) =
        Global(kGlobal_hud_array_607).Index(next.ToInt());
    next += 1;
    Var(self, kSlot_scene_flag_258) = 1;
    return;
  }
  scr_check_achievement_zoo_keeper(self, other);
  // A press during the fade comes through here again, but the fade goes on from where it is, since
  // its countdown is not touched.
  Var(self, kSlot_menu_locked) = 1;
}

// The blend from maroon to purple swings between 0 and 0.4 with the phase; the random part, below
// 0.1 per component, makes it flicker.
GMLColour AnnouncementColour(double facing) {
  const GMLColour base =
      merge_color(Colour(c_maroon), Colour(c_purple),
                  0.2 + lengthdir_x(0.2, facing * 3.33));
  // One draw per component, the last first.
  const double blue = random_real(0.1);
  // Separate locals fix the order in which the random sequence is used. Written as constructor
  // arguments, the three calls could run in any order, as C++ leaves that open.
  const double green = random_real(0.1);
  const double red = random_real(0.1);
  return GMLColour(base.GetRed() + red, base.GetGreen() + green,
                   base.GetBlue() + blue);
}

// Stacks shifted, growing copies of one text so that it looks solid, with the palest copy on top.
// It runs in the step, so the finished surface is ready when the draw event needs it.
void PaintTitle(GMLObjectInstance *self) {
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  const double w = View(view_wview);
  const double h = View(view_hview);
  // A surface can be lost between frames, for instance when the display device is reset, so it is
  // tested before each use as a target.
  if (!surface_exists(surface.ToSurface()))
    RemakeClearedSurface(surface, w, h);
  surface_set_target(surface.ToSurface());
  // Alpha 0 keeps everything around the letters transparent, so the scene shows through when the
  // surface is laid over it.
  draw_clear_alpha(c_black.ToColour(), 0);
  draw_set_font(fnt_1.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignMiddle);
  const double facing = Real(self, kSlot_facing);
  GMLVarHandle &copies = Var(self, kSlot_title_copy_count);
  // Swings between 6 and 26 and is rarely whole: at 16.5 the loop below draws 17 copies, 0 to 16.
  copies = 16 + lengthdir_x(10, facing * 8);
  if (copies < 2)
    copies = 2;
  GMLVarHandle &lift = Var(self, kSlot_turn_sign);
  // The title sinks from 0 to 12 pixels below its resting height as the angle falls from 180 to 0.
  lift = 6 + lengthdir_x(6, Real(self, kSlot_menu_value_211));
  std::u16string text;
  GMLColour base;
  if (Var(self, kSlot_mode) == 0) {
    text = GameText(kAnnouncementText);
    base = AnnouncementColour(facing);
  } else {
    text = string(Var(self, kSlot_menu_array_144).Index(MaskOnShow().ToInt()));
    base = merge_color(Colour(c_teal), Colour(c_navy),
                       random_real(0.1) + 0.2 +
                           lengthdir_x(0.2, facing * 3.33));
  }
  const double count = copies.ToReal();
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  for (k = 0; k < copies; k += 1) {
    const double n = k.ToReal();
    // The share of white grows with the copy but stays below 1: with 16 copies it goes from 0 to
    // 15/16.
    const GMLColour colour = merge_color(base, Colour(c_white), n / count);
    draw_set_color(&colour);
    // With 16 copies, x runs from 8 left of the centre to 7 right of it and y moves down 7.5,
    // while the scale grows from 0.9 to 1.05 across and to 1.35 down.
    draw_text_transformed(w / 2 - count * 0.5 + n,
                          h * 0.75 + lift.ToReal() + n * 0.5, text,
                          0.9 + n * 0.01, 0.9 + n * 0.03,
                          lengthdir_x(3, facing * 6));
  }
  // Without this, whatever is drawn next would land in the title's surface instead of on the
  // screen.
  surface_reset_target();
}

void SetColour(GMLObjectInstance *self, int32_t slot, const GMLColour &colour) {
  Var(self, slot).SetColour(colour);
}

// The purple band, the rays, the dark circle and the black bars behind the
// mask.
void DrawScene(GMLObjectInstance *self) {
  const double reveal = Real(self, kSlot_menu_value_211);
  const double w = View(view_wview);
  const double h = View(view_hview);
  // Goes from 0 to -0.2 during the reveal. It is added to the share of black in both band colours,
  // so the band brightens: the upper colour's share drops from about 0.95 to 0.75.
  Var(self, kSlot_reveal_shade) = -(0.1 + lengthdir_x(0.1, reveal));
  Var(self, kSlot_reveal_tint) = -lengthdir_x(0.3, reveal);
  // Moves scene and mask up by 0 to 20 pixels. DrawMask reads this slot, so DrawScene has to run
  // first in the draw.
  Var(self, kSlot_reveal_lift) = 10 + lengthdir_x(10, reveal);
  const double lift = Real(self, kSlot_reveal_lift);
  double facing = Real(self, kSlot_facing);
  SetColour(self, kSlot_back_colour,
            merge_color(merge_color(Colour(c_black), Colour(c_purple),
                                    0.2 + lengthdir_x(0.2, facing * 0.623)),
                        Colour(c_black),
                        0.95 + Real(self, kSlot_reveal_shade) +
                            lengthdir_x(0.05, facing * 0.9)));
  SetColour(self, kSlot_text_colour,
            merge_color(merge_color(Colour(c_fuchsia), Colour(c_red),
                                    0.5 + Real(self, kSlot_reveal_tint) +
                                        lengthdir_x(0.2, facing * 0.832)),
                        Colour(c_black),
                        0.9 + Real(self, kSlot_reveal_shade) +
                            lengthdir_x(0.1, facing * 1.32)));
  // The phase advances once per draw, after the band colours; it is read again so that the rays
  // and the mask use the new value.
  Var(self, kSlot_facing) += 0.5;
  facing = Real(self, kSlot_facing);

  // The bar thickness grows from 44 to 68. With the lift, the band's top edge goes from 44 to 48
  // and its lower edge from h - 44 to h - 88, closing in around the mask.
  const double bar = 56 + lengthdir_x(12, reveal);
  const double cx = w / 2;
  const double cy = h / 2 - lift;
  draw_rectangle_color(0, bar - lift, w, h - bar - lift,
                       Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_back_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour(),
                       Var(self, kSlot_text_colour).ToColour());

  draw_set_blend_mode(kBlendAdditive);
  // The band is already drawn, so its colour slot is used again for the rays, as are the shade and
  // tint slots below, now holding pixels instead of blend shares.
  SetColour(self, kSlot_back_colour,
            make_color_hsv(floor(25 + lengthdir_x(10, facing * 4)),
                           floor(155 + lengthdir_x(100, facing * 2.523)),
                           floor(25 + lengthdir_x(5, facing * 5.545))));
  Var(self, kSlot_reveal_shade) = lengthdir_x(50, reveal);
  Var(self, kSlot_reveal_tint) = lengthdir_x(2, reveal);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  GMLVarHandle &length = Var(self, kSlot_world_value_279);
  for (i = 0; i < kRays; i += 1) {
    const double n = i.ToReal();
    const double a = facing + n * kRayAngle;
    // The last term takes the rays from 50 shorter to 50 longer during the reveal. The phase
    // offset of 60 degrees per ray makes the wave of lengths repeat every six rays.
    length = lengthdir_x(32, facing * 3 + n * 60) + w / 2.5 +
             Real(self, kSlot_reveal_shade);
    const double l = length.ToReal();
    // Stretching x by 1.25 makes the fan of rays wider than it is high; each ray fades to black at
    // its tip, which adds nothing in additive mode.
    draw_line_width_color(cx, cy, cx + lengthdir_x(l * 1.25, a),
                          cy + lengthdir_y(l, a),
                          5 + Real(self, kSlot_reveal_tint) +
                              lengthdir_x(2, facing * 10 + n * 56.25),
                          Var(self, kSlot_back_colour).ToColour(),
                          c_black.ToColour());
  }
  draw_set_blend_mode(kBlendSubtractive);
  // The black centre subtracts nothing and the grey rim the most, so the scene darkens away from
  // the mask.
  draw_circle_color(cx, cy, w * 0.8, c_black.ToColour(), c_gray.ToColour());
  // The blend mode stays set until changed, so without this the bars, the mask and the title would
  // be drawn subtractively.
  draw_set_blend_mode(kBlendNormal);

  // The bars are black: the colour is set here, where the game drew in the
  // colour left by the text of the step before.
  draw_set_color(c_black.ToColour());
  draw_rectangle(0, 0, w, bar - lift);
  draw_rectangle(0, h, w, h - bar - lift);
}

// The reveal runs for 36 draws; from the draw after, the mask on show is
// announced while still locked and marked unlocked.
void RevealProgress(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!(Var(self, kSlot_mode) == 1))
    return;
  GMLVarHandle &reveal = Var(self, kSlot_menu_value_211);
  if (reveal > 0) {
    reveal -= kRevealStep;
    return;
  }
  GMLVarHandle flag = UnlockFlag(MaskOnShow());
  // Tested on each draw once the angle is 0, but the flag is then set to 1, so a mask is announced
  // at most once.
  if (!(flag == 1)) {
    const GMLVarHandle name = scr_mask_name(self, other, MaskOnShow());
    show_message(string_replace_all(GameText(kUnlockedMessageText),
                                    u"%MASK_NAME%", string(name)));
  }
  flag = 1;
}

void DrawMask(GMLObjectInstance *self) {
  const double reveal = Real(self, kSlot_menu_value_211);
  double facing = Real(self, kSlot_facing);
  // The last argument tilts the whole projection by up to 3 degrees either way, which rocks the
  // mask and its shadow together.
  d3d_set_projection_ortho_widescreen(0, 0, kProjectionWidth, kProjectionHeight,
                                      lengthdir_x(3, facing * 12));
  for (const CornerRow &corner : kCorners) {
    SetColour(self, corner.slot, Colour(c_black));
    // Each corner starts near black at its own threshold and reaches white at 0. The factor
    // stretches its shorter range to 180 degrees: for 45 it is 4, so an angle of 40 gives the
    // cosine of 160 and a blend of about 0.03.
    if (reveal < corner.below)
      SetColour(self, corner.slot,
                merge_color(Colour(c_black), Colour(c_white),
                            0.5 + lengthdir_x(0.5, reveal * (180 / corner.below))));
  }
  GMLVarHandle &scale = Var(self, kSlot_prop_position_145);
  // Grows from about 1.5 to 2.5 during the reveal; the last term is a small pulse of 0.025 that
  // widens to 0.075.
  scale = 2 + lengthdir_x(0.5, reveal) +
          lengthdir_x(0.05 + lengthdir_x(0.025, reveal), facing * 10);
  const double s = scale.ToReal();
  const double cx = View(view_wview) / 2;
  const double top = View(view_hview) / 2 - 65 * s - Real(self, kSlot_reveal_lift);
  const int32_t mask = MaskOnShow().ToInt();
  const GMLColour *black = c_black.ToColour();
  // The shadow: the same sub-image in black at half opacity, 2 pixels right and down, drawn first
  // so that the mask covers it.
  draw_sprite_general(spr_268.ToSprite(), mask, 0, 0, kMaskSource, kMaskSource,
                      cx - 55 * s + 2, top + 2, s, s, 0, black, black, black,
                      black, 0.5);
  draw_sprite_general(spr_268.ToSprite(), mask, 0, 0, kMaskSource, kMaskSource,
                      cx - 55 * s, top, s, s, 0,
                      Var(self, kSlot_back_colour).ToColour(),
                      Var(self, kSlot_text_colour).ToColour(),
                      Var(self, kSlot_screen_colour_200).ToColour(),
                      Var(self, kSlot_corner_colour_4).ToColour(), 1);
  // Takes the tilt away again, so that the title and the finish drawn afterwards stand straight.
  d3d_set_projection_ortho_widescreen(0, 0, kProjectionWidth, kProjectionHeight,
                                      0);
}

// The level is done: its mask unlocked, its progress set, and the next room
// (the unlock screen's room 159 while unlocks are waiting; a restart after the
// last levels).
void Leave(GMLObjectInstance *self, GMLObjectInstance *other) {
  // The flag and the progress are set ahead of scr_write_save_data, so the save made below can
  // include them.
  UnlockFlag(MaskOnShow()) = 1;
  Global(kGlobal_level_progress).Index(scr_level_number(self, other).ToInt()) = 1;
  // Empties the picked-up list by its count; the entries themselves stay but are no longer reached
  // by the confirms.
  Global(kGlobal_hud_counter_587) = 0;
  GMLVarHandle &music = Var(self, kSlot_music_file);
  music = string(working_directory) + u"\\Olvane.mp3";
  GMLVarHandle &next = Var(self, kSlot_menu_room_151);
  if (Global(kGlobal_screen_timer_227) > 0) {
    next = rm_159;
  } else {
    scr_reset_level_stats(self, other);
    const GMLVarHandle &level = Global(kGlobal_level_room);
    if (level == rm_139 || level == rm_140) {
      scr_write_save_data(self, other);
      game_restart();
      draw_clear(c_black.ToColour());
      // Returns before room_goto, since the restart already decides where the game goes.
      return;
    }
    next = scr_next_room_after_level(self, other, level);
    music_stop();
    music_set_volume(0);
    music_play_file(music);
    scr_write_save_data(self, other);
  }
  room_goto(next.ToRoom());
}

void FadeOutAndLeave(GMLObjectInstance *self, GMLObjectInstance *other,
                     const ScreenDressingRow &dressing) {
  if (!(Var(self, kSlot_menu_locked) == 1))
    return;
  GMLVarHandle &fade = Var(self, kSlot_slide_progress);
  // Tested before the countdown is lowered, so the draw that reaches 0 still paints its wash and
  // the next one leaves.
  if (!(fade > 0)) {
    Leave(self, other);
    return;
  }
  fade -= kFadeStep;
  // The music fades only when Leave is about to change it. On the way to room 159 it plays on at
  // its volume.
  if (Global(kGlobal_screen_timer_227) == 0)
    music_set_volume(fade.ToReal() / kFadeStart);
  FadeWashColoursAt(self, fade.ToReal());
  DrawFadeWash(self, dressing.wash, true);
}

} // namespace mask_unlock

std::span<const LevelMaskRow> LevelMaskRows() { return mask_unlock::kLevelMasks; }

void obj_mask_unlock_screen_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  // A random starting phase, in degrees, so the swinging colours and rays do not begin alike on
  // each visit.
  Var(self, kSlot_facing) = random_real(mask_unlock::kPhaseRange);
  Var(self, kSlot_slide_progress) = mask_unlock::kFadeStart;
  Var(self, kSlot_menu_value_211) = mask_unlock::kRevealStart;
  Var(self, kSlot_mode) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_menu_counter_146) = 0;
  scr_init_input_latches(self, other);
  GMLVarHandle &names = Var(self, kSlot_menu_array_144);
  for (int32_t n = 0; n < mask_unlock::kMaskNames - 1; ++n)
    names.Index(n) = GameText(mask_unlock::kFirstMaskNameText + n);
  // Text 1243 is already the first mask description, so the name of mask 26 cannot follow on from
  // the others and is fetched separately.
  names.Index(mask_unlock::kMaskNames - 1) = GameText(mask_unlock::kLastMaskNameText);

  Global(kGlobal_menu_amount_146) = mask_unlock::LevelMask();
  // The level's own mask stays on show only with a grade of at least 7 and while it is still
  // locked; otherwise the first picked-up mask replaces it.
  if (Global(kGlobal_scene_value_367) < mask_unlock::kLowestRevealedGrade ||
      mask_unlock::UnlockFlag(mask_unlock::MaskOnShow()) == 1) {
    // Kept as the game has it: only grade and lock are tested here; whether the
    // room is entered at all is decided before it.
    Global(kGlobal_menu_amount_146) = Global(kGlobal_hud_array_607).Index(0);
    // Entry 0 is already on show, so the first confirm after the reveal goes on with entry 1.
    Var(self, kSlot_menu_counter_146) = 1;
  }
  // The surface is a global one, so what was painted on it earlier is wiped before the title uses
  // it.
  ClearSurface(Global(kGlobal_view_surface));
  Var(self, kSlot_alarm).Index(0) = mask_unlock::kIdleAlarm;
  Var(self, kSlot_scene_flag_258) = 0;
}

void obj_mask_unlock_screen_alarm0(GMLObjectInstance *, GMLObjectInstance *) {}

void obj_mask_unlock_screen_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1) {
    GMLVarHandle &latch = Var(self, kSlot_input_latch_a);
    if (!mask_unlock::PadConfirmHeld(self, other)) {
      // The latch stays at 1 while either button is held, so a long press confirms once; both must
      // be released before the next.
      latch = 0;
    } else if (latch == 0) {
      latch = 1;
      scr_show_next_unlocked_mask(self, other);
    }
  }
  scr_steam_update(self, other);
  mask_unlock::PaintTitle(self);
}

void obj_mask_unlock_screen_global_left_press(GMLObjectInstance *self,
                                              GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) != 1)
    mask_unlock::ConfirmByMouse(self, other);
}

void obj_mask_unlock_screen_draw(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  const ScreenDressingRow &dressing = ScreenDressingOf(DressedScreen::MaskUnlock);
  mask_unlock::DrawScene(self);
  mask_unlock::RevealProgress(self, other);
  mask_unlock::DrawMask(self);
  DrawOutlinedSurface(Global(kGlobal_view_surface), dressing.surface,
                      mask_unlock::Colour(c_white));
  if (dressing.whiteFlash)
    DrawWhiteFlash(self);
  DrawScreenFinish(self, dressing);
  // Comes last so that the fade's wash covers everything drawn before it, the title and flash
  // included.
  mask_unlock::FadeOutAndLeave(self, other, dressing);
}

} // namespace gml
