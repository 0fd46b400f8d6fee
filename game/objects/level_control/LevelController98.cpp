/*
 * Drives a level that is left through a fade. The key events and the step do no leaving
 * themselves: they set menu_locked, plus a flag naming the destination. The draw, on finding the
 * lock, lowers slide_progress until the picture is covered and then runs the exit those flags
 * select. The create must run first, because it zeroes the flags, picks the next room and stores
 * the window size that the first cursor is computed from.
 */
#include "game/objects/level_control/LevelController98.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/LevelControllerHud.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/LevelHud.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace level_controller_98 {

// slide_progress runs from 0 (covered) to 180 (clear). At 5 a draw the fade-in takes 36 draws; at
// 10 a draw a fade-out from 180 takes 18, and the exit runs on the draw after that.
constexpr double kFadeClear = 180;
constexpr double kFadeInStep = 5;
constexpr double kFadeOutStep = 10;
constexpr double kCursorAnimation = 0.4;
constexpr int32_t kGameCounterStart = -32;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kVirtualKeyShift = 16;

bool EnemiesRemain() {
  return instance_exists(obj_enemy_parent) || instance_exists(obj_execution_53) ||
         instance_exists(obj_enemy_knocked_down);
}

// Both values are needed: the lock starts the fade-out, and menu_room_151 makes RunExitAction go
// to target_room instead of restarting the room.
void RequestNextRoom(GMLObjectInstance *self) {
  Var(self, kSlot_menu_locked) = 1;
  Var(self, kSlot_menu_room_151) = 1;
}

// The title flag is tested first, so Esc pressed while the fade to the next room is running still
// leads to the title. With neither flag set the room restarts, which is how the debug restart
// works.
void RunExitAction(GMLObjectInstance *self) {
  if (Var(self, kSlot_menu_flag_185) == 1) {
    music_stop();
    music_set_volume(0);
    music_play_file(GMLVarHandle(string(working_directory) + u"\\Kelvadu.mp3"));
    room = rm_1;
    return;
  }
  if (Var(self, kSlot_menu_room_151) == 1) {
    room = Var(self, kSlot_target_room);
    return;
  }
  room_restart();
}

// The fade advances once per drawn view; the exit runs in the draw after the picture is covered, undrawn.
void FadeAndExit(GMLObjectInstance *self) {
  GMLVarHandle &fade = Var(self, kSlot_slide_progress);
  GMLVarHandle &locked = Var(self, kSlot_menu_locked);
  const FadeWashRow &wash = ScreenDressingOf(DressedScreen::Level).wash;
  if (locked == 0 && fade < kFadeClear) {
    fade += kFadeInStep;
    FadeWashColoursAt(self, fade.ToReal());
    DrawFadeWash(self, wash, false);
  }
  // A lock set midway continues from the current value. From 65 the draws give 55, 45 and so on to
  // 5 and then -5, so the test is for above 0 and not for an exact 0.
  if (!(locked == 1))
    return;
  if (fade > 0) {
    fade -= kFadeOutStep;
    // Kept: the gain is multiplied by 0, so the way to the title is silent from the first draw.
    if (Var(self, kSlot_menu_flag_185) == 1)
      music_set_volume(fade.ToReal() * (1.0 / kFadeClear) * 0);
    FadeWashColoursAt(self, fade.ToReal());
    DrawFadeWash(self, wash, true);
  } else {
    // Unlocked before the exit, so another draw before the room changes does not run the exit a
    // second time.
    locked = 0;
    RunExitAction(self);
  }
}

} // namespace level_controller_98

void obj_level_controller_98_create(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace level_controller_98;
  Var(self, kSlot_overlay_frame) = 0;
  Var(self, kSlot_setpiece_flag_161) = 1;
  Var(self, kSlot_screen_counter_187) = 0;
  Var(self, kSlot_slide_progress) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_screen_flag_134) = 0;
  Global(kGlobal_temp_angle) = 0;
  Var(self, kSlot_menu_flag_185) = 0;
  Var(self, kSlot_enemy_flag_148) = 0;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_game_counter_142) = kGameCounterStart;
  Var(self, kSlot_menu_room_151) = 0;
  Var(self, kSlot_game_timer_284) = 0;
  Var(self, kSlot_image_speed) = kCursorAnimation;
  Var(self, kSlot_cursor_style) = 0;
  Var(self, kSlot_wait_timer) = 0;
  Var(self, kSlot_scene_value_110) = 0;
  Var(self, kSlot_target_room).SetRoom(room_next(room.ToRoom()));
  Global(kGlobal_combo_count) = 0;
  Global(kGlobal_combo_timer) = 0;
  Var(self, kSlot_menu_flag_130) = 0;
  Var(self, kSlot_window_width) = window_get_width();
  Var(self, kSlot_window_height) = window_get_height();
  // Must follow the two window sizes above, since SetFirstCursor scales the mouse offset by them.
  SetFirstCursor(self);
  Global(kGlobal_level_active) = 0;
}

void obj_level_controller_98_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_98;
  // The mark is only ever raised here; an enemy that appears later does not lower it, and the
  // create is what sets it back to 0.
  if (!EnemiesRemain())
    Global(kGlobal_level_active) = 1;
  // Sets the lock alone, so unless an exit flag is already set the fade ends in a room restart.
  if (Global(kGlobal_debug_player) == 1 &&
      scr_pad_check_button(self, other, GMLVarHandle(0),
                           scr_pad_button_mask(self, other, Global(kGlobal_menu_value_600)))
          .ToBool())
    Var(self, kSlot_menu_locked) = 1;
}

void obj_level_controller_98_room_start(GMLObjectInstance *self, GMLObjectInstance *other) {
  Var(self, kSlot_loop_index) = 0;
  scr_build_motion_grid(self, other);
}

void obj_level_controller_98_draw(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_98;
  // Comes before x and y are read, because it writes them. With no player it changes nothing, and
  // the cursor is drawn at its last position.
  UpdateAimPoint(self, other, AimPointOf(98));
  const double x = Var(self, kSlot_x).ToReal();
  const double y = Var(self, kSlot_y).ToReal();
  DrawCursorStyleAt(self, x, y);
  GMLVarHandle &colour = Var(self, kSlot_cursor_colour);
  colour = LockTargetLives() ? c_red : c_white;
  DrawWithShadow(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(), x, y,
                 *colour.ToColour());
  draw_set_blend_mode(kBlendNormal);
  scr_draw_level_hud(self, other);
  // Drawn after the score display so that the wash covers it; the screen texture and vignette then
  // go over the wash.
  FadeAndExit(self);
  Var(self, kSlot_screen_counter_187) += 1;
  DrawScreenTexture(self);
  draw_set_blend_mode(kBlendSubtractive);
  DrawVignette();
  draw_set_blend_mode(kBlendNormal);
}

void obj_level_controller_98_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_menu_locked) = 1;
  Var(self, kSlot_menu_flag_185) = 1;
}

void obj_level_controller_98_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *) {
  using namespace level_controller_98;
  // With the room cleared and Shift held both requests run, which is harmless: the second writes
  // the same two values again.
  if (!EnemiesRemain())
    RequestNextRoom(self);
  if (keyboard_check(kVirtualKeyShift))
    RequestNextRoom(self);
}

} // namespace gml
