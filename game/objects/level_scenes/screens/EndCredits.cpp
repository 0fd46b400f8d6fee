/*
 * Plays the closing screen as a small state machine driven by the step and draw events. The create
 * event records the finish, saves, and builds the credits text once; each step then moves the
 * sprite, drops a trail particle, and scrolls the text. A time limit, Escape or the pad starts the
 * finish, and menu_locked carries that decision from the step to the draw. View 0's draw counts
 * pulse_angle up to 180 for the fade in and back down for the fade out, and leaves the room when
 * it runs out. The other views only read this state.
 */
#include "game/objects/level_scenes/screens/EndCredits.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_scenes/screens/EndCreditsText.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadConfirms.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/instances/GMLInstances.h"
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
namespace end_credits {

constexpr int32_t kFinishedLevel = 19;
constexpr int32_t kFinishedGrade = 15;
constexpr int32_t kPadStart = 5;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignTop = 3;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr double kTimeLimitMs = 180000;
constexpr double kStartX = -96;
constexpr double kHoverSpread = 12; // the target height within 6 px of the base
constexpr double kHighestBase = 16;
constexpr double kLowestBase = 90;
constexpr double kApproachX = 232;
constexpr double kRestX = 200;
constexpr double kApproachRate = 0.1;
constexpr double kFastest = 8;
constexpr double kSlowest = 0.5;
constexpr double kBrake = 0.1;
constexpr double kSettle = 0.05;
constexpr double kBackwards = -1;
constexpr double kFrameStep = 0.4;
constexpr double kLastFrame = 3.5;
constexpr double kLeaveAcceleration = 0.5;
constexpr double kTrailOffset = 16;
constexpr double kTrailSpeed = -8;
constexpr double kHoverChance = 32;
constexpr double kHoverEase = 0.05;
constexpr double kScrollStep = 0.2;
constexpr double kTextMargin = 80;
constexpr double kBandHeight = 140;
constexpr double kBandEdge = 130;
constexpr double kFadeFull = 180;
constexpr double kFadeInStep = 2;
constexpr double kFadeOutStep = 5;
const FadeWashRow kWash = {WashPlace::RoomView, 10};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
double Real(GMLObjectInstance *self, int32_t slot) {
  return Var(self, slot).ToReal();
}

// The achievement, and the mask queued for the mask room while still locked.
struct FinaleRow {
  int32_t flag; // global.world_flag_636
  const char16_t *achievement;
  int32_t mask;
  const GMLVarHandle *levelRoom;
};
// The flag picks one row, so a given ending can queue only its own mask: 18 for flag 0, 20 for
// flag 1.
const FinaleRow kFinales[] = {
    {0, u"ACH_THATS_IT", 18, &rm_139},
    {1, u"ACH_THAT_IS_IT", 20, &rm_140},
};

void Finale(GMLObjectInstance *self, GMLObjectInstance *other) {
  for (const FinaleRow &row : kFinales) {
    if (!(Global(kGlobal_world_flag_636) == row.flag))
      continue;
    scr_unlock_achievement(self, other, GMLVarHandle(row.achievement));
    // A mask that is already unlocked is not queued again, so a repeated ending leaves the counter
    // alone and does not by itself cause a visit to the mask room.
    if (Global(kGlobal_masks_unlocked).Index(row.mask) == 0) {
      Global(kGlobal_level_room) = *row.levelRoom;
      // The counter is both the queue's length and the next free index: at 0 the mask goes into
      // element 0 and the counter becomes 1. Leave tests this counter to choose where to go.
      GMLVarHandle &count = Global(kGlobal_hud_counter_587);
      Global(kGlobal_hud_array_607).Index(count.ToInt()) = row.mask;
      count += 1;
    }
    Global(kGlobal_scene_value_367) = 0;
  }
}

// The tests are in order of priority: either of the first two flags gives 1873, whatever the third
// says. The result is a text id for JoinEndCredits, not the text itself.
int32_t ChosenCaption() {
  if (Global(kGlobal_game_flag_617).ToBool() ||
      Global(kGlobal_pad_shoulder_layout).ToBool())
    return 1873;
  if (Global(kGlobal_screen_flag_687).ToBool())
    return 1889;
  return 1890;
}

// Changing the sprite is what sends the flight off, as Fly tests for spr_1244, and menu_locked is
// what starts the fade out. Calling it again during the finish changes nothing, because the frame
// no longer advances then.
void StartFinish(GMLObjectInstance *self) {
  Var(self, kSlot_image_index) = 0;
  Var(self, kSlot_sprite_index) = spr_1246;
  Var(self, kSlot_menu_locked) = 1;
}

bool PadSkipHeld(GMLObjectInstance *self, GMLObjectInstance *other) {
  const GMLVarHandle pad(0);
  const GMLVarHandle start(kPadStart);
  const GMLVarHandle *buttons[] = {&start, &Global(kGlobal_menu_value_600),
                                   &Global(kGlobal_screen_value_621)};
  // Any one of the three buttons is enough, and the first one found held ends the search. Two of
  // them are read from globals, so they follow the confirm and back layout.
  for (const GMLVarHandle *button : buttons) {
    if (scr_pad_check_button(self, other, pad,
                             scr_pad_button_mask(self, other, *button))
            .ToBool())
      return true;
  }
  return false;
}

void AdvanceFrame(GMLObjectInstance *self) {
  GMLVarHandle &frame = Var(self, kSlot_image_index);
  // The instance's own image_speed is 0, so this is the only animation. The frame runs 0, 0.4 and
  // so on to 3.6, which is no longer below 3.5, and then returns to 0: ten calls a cycle.
  if (frame < kLastFrame)
    frame += kFrameStep;
  else
    frame = 0;
}

// The hover base kept within 16..90; the target height moves with it.
void KeepHoverBand(GMLObjectInstance *self) {
  // The same shift d goes to the base and to the target height, so their distance is kept even
  // when the base is clamped.
  double d = builtin_stub_zero() / 2 / 3.14 * 4 * 74;
  double h = Real(self, kSlot_hover_base_y) + d;
  if (h < kHighestBase) {
    d += kHighestBase - h;
    h = kHighestBase;
  } else if (h > kLowestBase) {
    // With a base of 100 and no shift, d becomes -10 and the base 90, and the target height is
    // lowered by the same 10.
    d -= h - kLowestBase;
    h = kLowestBase;
  }
  Var(self, kSlot_hover_base_y) = h;
  Var(self, kSlot_alert_point_y) += d;
}

void Fly(GMLObjectInstance *self) {
  GMLVarHandle &speed = Var(self, kSlot_hspeed);
  // Any sprite other than spr_1244 means the finish has begun: the speed grows by 0.5 each step
  // without a cap, and the hover band and phases are skipped.
  if (!(Var(self, kSlot_sprite_index) == spr_1244)) {
    speed += kLeaveAcceleration; // finishing: off to the right
    return;
  }
  KeepHoverBand(self);
  GMLVarHandle &phase = Var(self, kSlot_phase);
  const double x = Real(self, kSlot_x);
  if (phase == 0) {
    if (x < kApproachX) {
      const double y = Real(self, kSlot_y);
      // Both points share the same y, so this is the plain horizontal distance. From x = -96 it is
      // 328, giving 32.8, which the cap cuts to 8; the slowing starts within 80 pixels of 232.
      speed = point_distance(x, y, kApproachX, y) * kApproachRate;
    }
    if (speed > kFastest)
      speed = kFastest;
    // Within the last 5 pixels a tenth of the distance falls below 0.5; this floor keeps the
    // sprite moving until it really passes 232.
    if (speed < kSlowest)
      speed = kSlowest;
    if (x >= kApproachX)
      phase = 1;
    AdvanceFrame(self);
  }
  // A second if rather than an else: in the step that reaches 232 both blocks run, so braking
  // begins at once.
  if (phase == 1) {
    // Right of 200 the speed drops by 0.1 a step down to -1, so the sprite drifts back. Past 200
    // it eases up by 0.05 a step, about 20 steps from -1 to rest, a little left of 200.
    if (x > kRestX)
      speed -= kBrake;
    else if (speed < 0)
      speed += kSettle;
    else
      speed = 0;
    if (speed < kBackwards)
      speed = kBackwards;
    AdvanceFrame(self);
  }
}

void Scroll(GMLObjectInstance *self) {
  GMLVarHandle &top = Var(self, kSlot_screen_room_302);
  // The text waits below the room until the flight reaches phase 1. It stops when its end is 80
  // pixels above the room's bottom: with a room of 256 and text 2000 high, at a top of -1824. The
  // height is measured in the font currently set, so it depends on the last font chosen for
  // drawing.
  if (Var(self, kSlot_phase) == 1 &&
      top > room_height.ToReal() - kTextMargin -
                string_height(string(Var(self, kSlot_credits_text))))
    top -= kScrollStep;
}

// Stops the music and goes to the mask room or restarts. Runs once: `active`
// marks it done, where the game would repeat it every draw until the room
// changed.
void Leave(GMLObjectInstance *self) {
  GMLVarHandle &done = Var(self, kSlot_active);
  if (done == 1)
    return;
  done = 1;
  music_stop();
  if (Global(kGlobal_hud_counter_587) > 0)
    room_goto(rm_67.ToRoom());
  else
    game_restart();
}

void DrawFlight(GMLObjectInstance *self) {
  GMLSpriteRef *sprite = Var(self, kSlot_sprite_index).ToSprite();
  const int32_t frame = Var(self, kSlot_image_index).ToInt();
  const double x = Real(self, kSlot_x);
  const double y = Real(self, kSlot_y);
  const double xScale = Real(self, kSlot_image_xscale);
  const double yScale = Real(self, kSlot_image_yscale);
  const double angle = Real(self, kSlot_image_angle);
  // A half-transparent black copy, one pixel off, serves as the shadow and has to be drawn before
  // the sprite.
  draw_sprite_ext(sprite, frame, x + 1, y + 1, xScale, yScale, angle,
                  c_black.ToColour(), 0.5);
  draw_sprite_ext(sprite, frame, x, y, xScale, yScale, angle,
                  Var(self, kSlot_image_blend).ToColour(),
                  Real(self, kSlot_image_alpha));

  // From here colours are subtracted from what is already on screen, the sprite included, so the
  // bands tint it where they overlap.
  draw_set_blend_mode(kBlendSubtractive);
  // Swings between 0 and 1 as facing turns: 1 at 0 degrees gives maroon and purple, 0 at 180
  // degrees gives olive and orange.
  const double a = 0.5 + lengthdir_x(0.5, Real(self, kSlot_facing));
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(Colour(c_olive), Colour(c_maroon), a));
  Var(self, kSlot_text_colour)
      .SetColour(merge_color(Colour(c_orange), Colour(c_purple), a));
  const double w = View(view_wview);
  const GMLColour *back = Var(self, kSlot_back_colour).ToColour();
  const GMLColour *text = Var(self, kSlot_text_colour).ToColour();
  draw_rectangle_color(0, 0, w, kBandHeight, back, back, text, text);
  // Black at the top takes nothing away and white at the bottom takes everything, so the band's
  // last ten pixels sink into black.
  draw_rectangle_color(0, kBandEdge, w, kBandHeight, c_black.ToColour(),
                       c_black.ToColour(), c_white.ToColour(),
                       c_white.ToColour());
  draw_set_blend_mode(kBlendNormal);
}

void Fade(GMLObjectInstance *self) {
  GMLVarHandle &fade = Var(self, kSlot_pulse_angle);
  // The fade in takes 90 draws of 2 each. Once the finish starts this branch is shut, so the value
  // only falls from wherever it stood.
  if (Var(self, kSlot_menu_locked) == 0 && fade < kFadeFull) {
    fade += kFadeInStep;
    FadeWashColours(self);
    DrawFadeWash(self, kWash, false);
  }
  if (!(Var(self, kSlot_menu_locked) == 1))
    return;
  // From 180 the fade out takes 36 draws of 5, the music following it: 175 gives a volume of about
  // 0.97. The draw after the value reaches 0 calls Leave.
  if (fade > 0) {
    fade -= kFadeOutStep;
    music_set_volume(fade.ToReal() * (1.0 / kFadeFull));
    FadeWashColours(self);
    DrawFadeWash(self, kWash, true);
    return;
  }
  Leave(self);
}

void DrawText(GMLObjectInstance *self) {
  const double w = View(view_wview);
  const double top = Real(self, kSlot_screen_room_302);
  const double facing = Real(self, kSlot_facing);
  const std::u16string text = string(Var(self, kSlot_credits_text));
  draw_set_font(fnt_52.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kAlignTop);
  const GMLColour shadow =
      merge_color(Colour(c_fuchsia), Colour(c_purple),
                  0.5 + lengthdir_x(0.5, facing));
  draw_set_color(&shadow);
  draw_text(w / 2 + 1, top + 1, text);
  // Runs a quarter turn behind the shadow's colour, so the two do not change in step.
  const GMLColour main = merge_color(Colour(c_white), Colour(c_aqua),
                                     0.5 + lengthdir_x(0.5, facing - 90));
  draw_set_color(&main);
  draw_text(w / 2, top, text);
  draw_set_blend_mode(kBlendSubtractive);
  // Subtracting white at y = 150 and nothing at 160 makes the rising text melt away at the top
  // edge.
  draw_rectangle_color(0, 150, w, 160, c_white.ToColour(), c_white.ToColour(),
                       c_black.ToColour(), c_black.ToColour());
  draw_set_blend_mode(kBlendNormal);
  const double fade = Real(self, kSlot_pulse_angle);
  // The black cover is opaque at a fade of 0, half at 90 and gone at 180, so it lifts during the
  // fade in and returns during the finish.
  draw_set_alpha(0.5 + lengthdir_x(0.5, fade));
  draw_set_color(c_black.ToColour());
  if (fade < kFadeFull)
    draw_rectangle(0, 0, w, 256);
  // The alpha is shared drawing state; left at the cover's value it would fade whatever is drawn
  // next.
  draw_set_alpha(1);
}

} // namespace end_credits

void obj_end_credits_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace end_credits;
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  Global(kGlobal_level_progress).Index(kFinishedLevel) = 1;
  // Opening for writing and closing at once leaves an empty file; its existence is the whole
  // message.
  GMLVarHandle &marker = Var(self, kSlot_text_file);
  const std::u16string name = string(working_directory) + u"\\exposed.lvl";
  file_text_open_write(marker, &name);
  file_text_close(marker.ToTextFile());
  // Mended: the game set the grade after the save, so a restart from this
  // screen lost it; it is set before.
  Global(kGlobal_level_best_grades).Index(kFinishedLevel) = kFinishedGrade;
  scr_write_save_data(self, other);
  Global(kGlobal_screen_timer_227) = 0;
  Finale(self, other);
  Var(self, kSlot_image_speed) = 0;
  Var(self, kSlot_x) = kStartX;
  Var(self, kSlot_phase) = 0;
  const double y = Real(self, kSlot_y);
  // The first target height lies within 6 pixels of the start: for y = 50, between 44 and 56.
  Var(self, kSlot_alert_point_y) = y - kHoverSpread / 2 + random_real(kHoverSpread);
  Var(self, kSlot_hover_base_y) = y;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 0;
  Var(self, kSlot_screen_room_302) = room_height;
  const int32_t caption = ChosenCaption();
  // The start of the three-minute limit, which the step compares with current_time.
  Var(self, kSlot_setpiece_value_349) = current_time;
  Var(self, kSlot_credits_text) = JoinEndCredits(caption);
}

void obj_end_credits_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace end_credits;
  if (Global(kGlobal_gamepad_mode) == 1) {
    // The latch makes a held button call the exit script once; it must be released before it can
    // count again.
    GMLVarHandle &latch = Var(self, kSlot_input_latch_a);
    if (PadSkipHeld(self, other)) {
      if (latch == 0) {
        latch = 1;
        scr_pad_end_credits_exit(self, other);
      }
    } else {
      latch = 0;
    }
  }
  // Past the limit this holds on every later step, which is harmless because StartFinish can be
  // repeated.
  if (current_time.ToReal() - Real(self, kSlot_setpiece_value_349) >
      kTimeLimitMs)
    StartFinish(self);
  Fly(self);
  GMLVarHandle &part = Var(self, kSlot_new_instance);
  instance_create(part, Real(self, kSlot_x) + kTrailOffset, Real(self, kSlot_y),
                  obj_end_credits_part_756.ToObject());
  // Var is reached only through a real instance, so a failed creation is skipped.
  if (GMLObjectInstance *created = part.ToInstance())
    Var(created, kSlot_hspeed) = kTrailSpeed;
  // Only random values from 1.5 to 2.5 round to 2, so a new target height is picked about once in
  // 32 steps.
  if (round(random_real(kHoverChance)) == 2)
    Var(self, kSlot_alert_point_y) = Real(self, kSlot_hover_base_y) -
                                     kHoverSpread / 2 +
                                     random_real(kHoverSpread);
  GMLVarHandle &y = Var(self, kSlot_y);
  // Closes a twentieth of the gap each step: 10 pixels away, y moves by 0.5, and less as it nears.
  y += (Real(self, kSlot_alert_point_y) - y.ToReal()) * kHoverEase;
  Scroll(self);
}

void obj_end_credits_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace end_credits;
  // The draw runs once per view, so the counters advance in view 0 alone; otherwise the fades and
  // colours would speed up with the number of views.
  if (Global(kGlobal_view_current) == 0) {
    DrawFlight(self);
    Fade(self);
    Var(self, kSlot_facing) += 1;
    return;
  }
  DrawText(self);
}

void obj_end_credits_key_press_escape(GMLObjectInstance *self,
                                      GMLObjectInstance *) {
  // In gamepad mode the step's latched check handles leaving, and a finish under way is not
  // started over.
  if (Global(kGlobal_gamepad_mode) == 1 || Var(self, kSlot_menu_locked) == 1)
    return;
  end_credits::StartFinish(self);
}

void obj_end_credits_part_756_create(GMLObjectInstance *self,
                                     GMLObjectInstance *) {
  // The leftward speed is not set here: the credits' step gives it right after creating the
  // particle.
  Var(self, kSlot_image_blend).SetColour(make_color_hsv(25, 100, 150));
  Var(self, kSlot_image_angle) = random_real(360);
  Var(self, kSlot_image_speed) = 0.25;
}

} // namespace gml
