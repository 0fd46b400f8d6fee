/*
 * Runs a level from its controller instance: input, one-time repairs after a checkpoint reload,
 * the fade with its exit, and the screen shake. Requests travel as flags: key and pad handlers set
 * menu_locked together with the flags that name the exit, and the step event fades out and acts on
 * them. The fade lives in slide_progress, where 180 is clear and 0 covered. Room start tells a
 * fresh entry from a return out of the pause room through pause_resume, and only the fresh entry
 * builds the motion grid and may save a checkpoint. A marker file on disk carries the music
 * restart across a reload.
 */
#include "game/objects/level_control/LevelController.h"

#include <string>
#include <vector>

#include "game/objects/level_control/LevelControllerHud.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/scripts/game_flow/LevelClearChecks.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/game_flow/WornMask.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/LevelScripts.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/PauseScripts.h"
#include "game/scripts/interface/StatisticsFile.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace level_controller {

constexpr double kFadeClear = 180;
constexpr double kFadeInStep = 5;
constexpr double kFadeOutStep = 10;
constexpr int32_t kTitleDraws = 240;
constexpr int32_t kTitleDrawsAfterReload = 120;
constexpr double kCursorAnimation = 0.4;
constexpr int32_t kGameCounterStart = -32;
constexpr double kShakeDecay = 0.5;
constexpr double kShakeSpread = 0.33;
constexpr double kRumbleFullShake = 15;
constexpr double kRumbleMotorFull = 65535;
constexpr int32_t kMaskGlowing = 14;
constexpr int32_t kMaskAmmoBonus = 10;
constexpr int32_t kMaskHitTimer1 = 9;
constexpr int32_t kMaskHitTimer2 = 21;

const ControllerTitleRow kLevelTitles[] = {
    {&rm_12, 1577},  {&rm_24, 1578},  {&rm_25, 1579}, {&rm_26, 1580},
    {&rm_37, 1581},  {&rm_38, 1582},  {&rm_69, 1583}, {&rm_71, 1584},
    {&rm_103, 1585}, {&rm_104, 1586}, {&rm_105, 1587}, {&rm_75, 1588},
    {&rm_113, 1589}, {&rm_149, 1590},
};
const ControllerTitleRow kVariant589Titles[] = {
    {&rm_3, 1591}, {&rm_130, 1592}, {&rm_132, 1593}, {&rm_145, 1594},
};

// The name is appended without a separator, so each name passed in has to begin with its own
// backslash.
std::u16string StoreName(const char16_t *name) {
  return string(working_directory) + name;
}
// A file and not a variable, because loading a saved state puts variables back but leaves files on
// disk alone.
constexpr const char16_t *kRestartMusicMarker = u"\\restartmusic";
constexpr const char16_t *kCheckpointFile = u"\\tempsave.sav";

void DeleteRestartMusicMarker() {
  if (file_exists(StoreName(kRestartMusicMarker)))
    file_delete(StoreName(kRestartMusicMarker));
}

// The button setting is first turned into a mask, and that mask is then tested on pad 0.
bool PadButtonDown(GMLObjectInstance *self, GMLObjectInstance *other,
                   const GMLVarHandle &button) {
  return scr_pad_check_button(self, other, GMLVarHandle(0),
                              scr_pad_button_mask(self, other, button))
      .ToBool();
}

// A button's press edge through its latch: the action once per press.
template <class Action>
void LatchedPadButton(GMLObjectInstance *self, GMLObjectInstance *other,
                      const GMLVarHandle &button, int32_t latch,
                      Action action) {
  // Holding the button for ten steps runs the action on the first one only; the latch reopens on
  // the first step that finds it released. Two buttons must not share a latch, since the one that
  // is up would clear it for the one that is held.
  if (PadButtonDown(self, other, button)) {
    if (Var(self, latch) == 0) {
      Var(self, latch) = 1;
      action();
    }
  } else {
    Var(self, latch) = 0;
  }
}

// Reached from both room start and the mask choice. The flag on the controller keeps the bonus
// from being given twice, and the create event resets it for a new controller.
void ApplyAmmoBonusOnce(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &applied = Var(self, kSlot_ammo_bonus_applied);
  if (applied == 0 && Global(kGlobal_mask_number) == kMaskAmmoBonus) {
    applied = 1;
    scr_apply_ammo_bonus(self, other);
  }
}

// menu_flag_656 is a one-time request, cleared once handled. The mask file is read before
// ApplyAmmoBonusOnce tests the mask number, and the players get their mask last.
void ApplyMaskChoice(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!(Global(kGlobal_menu_flag_656) == 1))
    return;
  scr_read_mask_file(self, other);
  ApplyAmmoBonusOnce(self, other);
  Global(kGlobal_menu_flag_656) = 0;
  With(obj_player_parent, [self](GMLObjectInstance *player) {
    scr_apply_mask_at_level_start(player, self);
  });
}

// Debris other than 156 is made anew (its create runs again) over a copy of the list taken first, so the new
// pieces are not met again.
void RenewDebris() {
  With(obj_debris_7, [](GMLObjectInstance *piece) {
    // The loop over obj_debris_7 can also meet pieces of type 156, which stay as they are. Any
    // other piece comes back as a plain obj_debris_7 at the same position, without the rest of its
    // old state.
    if (Var(piece, kSlot_object_index) == obj_debris_156)
      return;
    GMLVarHandle renewed;
    instance_create(renewed, Var(piece, kSlot_x).ToReal(),
                    Var(piece, kSlot_y).ToReal(), obj_debris_7.ToObject());
    instance_destroy(GMLVarHandle(piece));
  });
}

// A reloaded checkpoint carries checkpoint_saved 1: what the state file does not hold is put right once.
void CheckpointFixUps(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!(Global(kGlobal_checkpoint_saved) == 1))
    return;
  scr_load_achievement_progress(self, other);
  if (room == rm_142) {
    sound_stop(snd_64.ToSound());
    // The marker is deleted before the new checkpoint is saved, so the music is started once and a
    // later reload does not start it again. The volume goes back to full because the fade before
    // the reload may have turned it down.
    if (file_exists(StoreName(kRestartMusicMarker))) {
      music_play_file(GMLVarHandle(StoreName(u"\\Brasko.mp3")));
      music_set_volume(1.0);
      file_delete(StoreName(kRestartMusicMarker));
      scr_save_checkpoint(self, other);
    }
  }
  scr_stats_load(self, other);
  With(obj_floor_surface_controller, [self](GMLObjectInstance *floor) {
    scr_clear_floor_surface(floor, self);
  });
  RenewDebris();
  // No title is shown again after a reload: the text is emptied and the timer set to the shorter
  // count.
  Var(self, kSlot_level_title) = u"";
  Var(self, kSlot_level_title_timer) = kTitleDrawsAfterReload;
  // Clearing the flag makes this a single pass, and the following steps return at the top.
  Global(kGlobal_checkpoint_saved) = 0;
  scr_rebuild_floor_surface(self, other);
  // The two masks differ only in the value given to each player: mask 9 sets hit_timer to 1, mask
  // 21 sets it to 2.
  if (Global(kGlobal_mask_number) == kMaskHitTimer1)
    SetOnAll(obj_player_parent, kSlot_hit_timer, GMLVarHandle(1));
  if (Global(kGlobal_mask_number) == kMaskHitTimer2)
    SetOnAll(obj_player_parent, kSlot_hit_timer, GMLVarHandle(2));
}

// The music fades for a restart, for a change of music, and in room 142 when the player is dead
// while an obj_enemy_649 exists. In other cases it plays on at its volume through the fade.
bool MusicFollowsFade(GMLObjectInstance *self) {
  if (Var(self, kSlot_menu_flag_185) == 1 || Var(self, kSlot_menu_flag_168) == 1)
    return true;
  return room == rm_142 && instance_exists(obj_enemy_649) &&
         instance_exists(obj_player_dead);
}

// A restart wins over a room change, and the checkpoint reload is what remains. The first two
// delete the music marker because they leave the attempt behind; the reload keeps it so that
// CheckpointFixUps can find it.
void RunExitAction(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Var(self, kSlot_menu_flag_185) == 1) {
    DeleteRestartMusicMarker();
    music_stop();
    music_set_volume(0);
    game_restart();
    return;
  }
  if (Var(self, kSlot_menu_room_151) == 1) {
    DeleteRestartMusicMarker();
    if (Var(self, kSlot_menu_flag_168) == 1) {
      music_stop();
      music_set_volume(0);
      music_play_file(GMLVarHandle(string(Var(self, kSlot_music_file))));
    }
    room = Var(self, kSlot_target_room);
    return;
  }
  if (room == rm_142 && file_exists(StoreName(kRestartMusicMarker)))
    music_stop();
  // The surfaces are cleared before the load, and the step after the reload rebuilds the floor
  // through CheckpointFixUps.
  scr_clear_surfaces(self, other);
  game_load(StoreName(kCheckpointFile));
}

void FadeAndExit(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &fade = Var(self, kSlot_slide_progress);
  GMLVarHandle &locked = Var(self, kSlot_menu_locked);
  // One of the three per step: the exit runs on the step after the picture is covered.
  if (locked == 0 && fade < kFadeClear) {
    fade += kFadeInStep;
  } else if (locked == 1 && fade > 0) {
    fade -= kFadeOutStep;
    if (MusicFollowsFade(self))
      music_set_volume(fade.ToReal() * (1.0 / kFadeClear));
  } else if (locked == 1 && fade <= 0) {
    // Unlocked before the exit runs, so the next step fades in again and does not repeat the
    // action.
    locked = 0;
    RunExitAction(self, other);
  }
}

// Each shaking step lowers the amount first and moves the view by it; the draw puts the view back.
void ShakeView(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &shake = Global(kGlobal_screen_shake);
  if (!(shake > 0))
    return;
  // A shake of 10 becomes 9.5 and moves the view by up to about 3.1 pixels either way on each
  // axis. From 15, where the rumble scale reaches full, it dies out in 30 steps.
  shake -= kShakeDecay;
  // The step that brings the shake from 0.5 to 0 still gets here and sends a rumble of 0, which
  // stops the motor.
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_pad_set_rumble(self, other, GMLVarHandle(0), GMLVarHandle(0),
                       GMLVarHandle(shake.ToReal() * (1.0 / kRumbleFullShake) *
                                    kRumbleMotorFull));
  const double amount = shake.ToReal();
  // random_value starts at zero, so the range is twice the spread and the lines that use it
  // subtract one spread to centre it.
  const GMLVarHandle dx = random_value(GMLVarHandle(amount * (kShakeSpread * 2)));
  view_xview.Index(0) += -amount * kShakeSpread + dx.ToReal();
  const GMLVarHandle dy = random_value(GMLVarHandle(amount * (kShakeSpread * 2)));
  view_yview.Index(0) += -amount * kShakeSpread + dy.ToReal();
}

} // namespace level_controller


std::span<const ControllerTitleRow> ControllerTitleRows() { return level_controller::kLevelTitles; }
std::span<const ControllerTitleRow> Variant589TitleRows() {
  return level_controller::kVariant589Titles;
}

void obj_level_controller_create(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  Var(self, kSlot_ammo_bonus_applied) = 0;
  Var(self, kSlot_setpiece_flag_161) = 1;
  Var(self, kSlot_overlay_frame) = 0;
  Var(self, kSlot_screen_counter_187) = 0;
  // Starting at 0 and unlocked, the level opens covered and clears over 36 steps of 5.
  Var(self, kSlot_slide_progress) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_screen_flag_134) = 0;
  Global(kGlobal_temp_angle) = 0;
  Var(self, kSlot_menu_flag_185) = 0;
  Var(self, kSlot_enemy_flag_148) = 0;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_game_counter_142) = level_controller::kGameCounterStart;
  Var(self, kSlot_menu_room_151) = 0;
  Var(self, kSlot_game_timer_284) = 0;
  Var(self, kSlot_image_speed) = level_controller::kCursorAnimation;
  Var(self, kSlot_cursor_style) = 0;
  Var(self, kSlot_wait_timer) = 0;
  Var(self, kSlot_scene_value_110) = 0;
  Global(kGlobal_checkpoint_saved) = 0;
  // The next room in the room order is the default destination, used by a room change unless
  // something sets another target.
  Var(self, kSlot_target_room).SetRoom(room_next(room.ToRoom()));
  Var(self, kSlot_menu_flag_168) = 0;
  Var(self, kSlot_music_file) = -1;
  Var(self, kSlot_screen_counter_104) = 0;
  Var(self, kSlot_mask_glow) = 0;

  Var(self, kSlot_window_width) = window_get_width();
  Var(self, kSlot_window_height) = window_get_height();
  SetFirstCursor(self);

  Var(self, kSlot_player_value_286) = view_xview.Index(0);
  Var(self, kSlot_player_value_287) = view_yview.Index(0);
  Global(kGlobal_lock_target) = kNoLockTarget;
  Var(self, kSlot_level_title) = u"";
  Var(self, kSlot_level_title_timer) = level_controller::kTitleDraws;
  Var(self, kSlot_menu_flag_437) = 0;

  // Under the menu controller the title follows level_room and not the room being run. The second
  // table below is searched by the actual room and wins if both objects exist. A room in neither
  // table keeps the empty title.
  if (instance_exists(obj_menu_controller_137)) {
    for (const ControllerTitleRow &row : level_controller::kLevelTitles) {
      if (Global(kGlobal_level_room) == *row.room)
        Var(self, kSlot_level_title) = GameText(row.text);
    }
  }
  if (instance_exists(obj_player_variant_589)) {
    for (const ControllerTitleRow &row : level_controller::kVariant589Titles) {
      if (room == *row.room)
        Var(self, kSlot_level_title) = GameText(row.text);
    }
  }
  // Created only when none exists, so a second controller or a surviving drawer does not lead to
  // two of them.
  if (!instance_exists(obj_effect_drawer_874)) {
    GMLVarHandle drawer;
    instance_create(drawer, 0, 0, obj_effect_drawer_874.ToObject());
  }
}

// Input comes before FadeAndExit, so a request made in this step already starts the fade in it.
// The reload repairs run ahead of the level-clear check, which therefore sees the repaired state.
void obj_level_controller_step(GMLObjectInstance *self,
                               GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1) {
    level_controller::LatchedPadButton(self, other, Global(kGlobal_pad_button_restart),
                     kSlot_input_latch_a,
                     [&] { scr_pad_restart_level(self, other); });
    level_controller::LatchedPadButton(self, other, Global(kGlobal_menu_value_657),
                     kSlot_input_latch_c,
                     [&] { scr_open_pause_menu(self, other); });
  }
  // menu_flag_437 asks for one sound; it is cleared first, so the sound plays once per request.
  if (Var(self, kSlot_menu_flag_437) == 1) {
    Var(self, kSlot_menu_flag_437) = 0;
    sound_play(snd_25.ToSound());
  }
  // Kept: with the binding "R" a press runs the R event here and again from the key press pass.
  if (keyboard_check_pressed(ord(string(Global(kGlobal_key_restart)))))
    event_perform(GMLVarHandle(self), GMLVarHandle(other), eGMLEvent_KeyPress,
                  ord(u"R"));
  scr_steam_update(self, other);
  level_controller::ApplyMaskChoice(self, other);
  level_controller::CheckpointFixUps(self, other);
  scr_check_level_cleared(self, other);
  if (Global(kGlobal_debug_player) == 1 &&
      level_controller::PadButtonDown(self, other, Global(kGlobal_menu_value_600)))
    Var(self, kSlot_menu_locked) = 1;
  level_controller::FadeAndExit(self, other);
  // The view position is recorded before ShakeView moves it. Recording it afterwards would make
  // the shaken position the one to return to, and the view would wander.
  Var(self, kSlot_player_value_286) = view_xview.Index(0);
  Var(self, kSlot_player_value_287) = view_yview.Index(0);
  level_controller::ShakeView(self, other);
}

void obj_level_controller_room_start(GMLObjectInstance *self,
                                     GMLObjectInstance *other) {
  // Skipped under the menu controller, which also gets no checkpoint further down.
  if (!instance_exists(obj_menu_controller_137)) {
    if (Global(kGlobal_mask_number) == level_controller::kMaskGlowing)
      Var(self, kSlot_mask_glow) = 1;
    level_controller::ApplyAmmoBonusOnce(self, other);
  }
  scr_stats_save(self, other);
  Var(self, kSlot_loop_index) = 0;
  // Kept persistent so the level's instances survive the pause room.
  room_set_persistent(room.ToRoom(), 1);
  room_persistent = 1;
  // A nonzero pause_resume means the level is being continued. Its instances are still there, so
  // neither the grid nor the checkpoint is made again, and the flag is reset for the next real
  // entry.
  if (Global(kGlobal_pause_resume) == 0) {
    scr_build_motion_grid(self, other);
    if (!instance_exists(obj_menu_controller_137))
      scr_save_checkpoint(self, other);
  } else {
    Global(kGlobal_pause_resume) = 0;
  }
}

void obj_level_controller_key_press_r(GMLObjectInstance *self,
                                      GMLObjectInstance *other) {
  // Does nothing while a player instance is alive, or in pad mode, where the step event handles
  // its own restart button.
  if (Global(kGlobal_gamepad_mode) == 1 || instance_exists(obj_player_parent))
    return;
  scr_save_achievement_progress(self, other);
  // Locking starts the fade-out. With menu_room_151 at 0 and menu_flag_185 not set, RunExitAction
  // ends in the checkpoint reload. Running this event twice in one step sets the same values, so
  // the doubled R press does not change the outcome.
  Var(self, kSlot_menu_locked) = 1;
  Var(self, kSlot_menu_room_151) = 0;
}

void obj_level_controller_key_press_escape(GMLObjectInstance *self,
                                           GMLObjectInstance *) {
  // Pausing is allowed only with a fully clear picture and no exit under way. The exact comparison
  // works because the fade-in moves in steps of 5 and stops at 180.
  if (!(Var(self, kSlot_menu_locked) == 0 &&
        Var(self, kSlot_slide_progress) == level_controller::kFadeClear))
    return;
  // A persistent instance follows every room change, so the player would turn up in the pause
  // room. With the flag off it stays behind in the level, which is itself kept by room_persistent.
  if (instance_exists(obj_player_parent) &&
      FirstInstanceValue(obj_player_parent, kSlot_persistent) == 1)
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
  // Must be stored before room is assigned at the end, while it still names the level.
  Global(kGlobal_room_before_pause) = room;
  room_persistent = 1;
  const std::u16string capture = level_controller::StoreName(u"\\pause.bmp");
  // The screen is written to a file and read back as a sprite, so the pause room can have a still
  // picture of the level as its background.
  screen_save(capture);
  Global(kGlobal_pause_background).SetSprite(sprite_add(capture));
  room = rm_68;
}

void obj_level_controller_key_press_1(GMLObjectInstance *,
                                      GMLObjectInstance *) {}

void obj_level_controller_global_left_press(GMLObjectInstance *,
                                            GMLObjectInstance *) {}

} // namespace gml
