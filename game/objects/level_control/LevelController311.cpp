/*
 * Sets up and drives a level room for object 311, leaving all overlay drawing except the cursor to
 * another object. Create puts the shared overlay state at its starting values, and step turns pad
 * input into a pause or a reload request. The global checkpoint_saved links step to the
 * checkpoint: create clears it, and a step that finds it at 1 takes the state as just reloaded.
 * Esc goes through PauseDialogueLevel, which object 69 also uses.
 */
#include "game/objects/level_control/LevelController311.h"

#include "game/objects/level_control/LevelController69.h"
#include "game/objects/level_control/LevelControllerHud.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/LevelProgressTitle.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/PauseScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace level_controller_311 {

constexpr double kCursorAnimation = 0.4;
constexpr int32_t kGameCounterStart = -32;
constexpr double kBarsResting = 15;
constexpr int32_t kBlendNormal = 0;
constexpr double kPlayerX = 336;
constexpr double kPlayerY = 268;

// Holds addresses, so the room handles are read when compared and not during static
// initialisation.
const GMLVarHandle *const kPlayerRooms[] = {
    &rm_12, &rm_24, &rm_25, &rm_26, &rm_37, &rm_38, &rm_69, &rm_71,
};

// Turns the stored button into a mask and tests that. It answers whether the button is down now,
// not whether it was just pressed, so a caller wanting one action per press needs its own latch.
bool PadButtonDown(GMLObjectInstance *self, GMLObjectInstance *other, const GMLVarHandle &button) {
  return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, button)).ToBool();
}

} // namespace level_controller_311

std::span<const GMLVarHandle *const> CursorOnlyPlayerRooms() { return level_controller_311::kPlayerRooms; }

void obj_level_controller_311_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_311;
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
  Var(self, kSlot_screen_counter_104) = kBarsResting;
  Var(self, kSlot_menu_flag_438) = 0;
  Var(self, kSlot_menu_flag_439) = 0;
  Var(self, kSlot_target_room).SetRoom(room_next(room.ToRoom()));
  Var(self, kSlot_menu_flag_168) = 0;
  Var(self, kSlot_music_file) = -1;
  Var(self, kSlot_line_count) = 0;
  Var(self, kSlot_menu_flag_322) = 0;
  Var(self, kSlot_portrait_sprite) = spr_172;
  if (room == rm_90)
    scr_save_progress_and_level_title(self, other, room);
  Var(self, kSlot_screen_flag_229) = 1;
  // Cleared so that the first step of a fresh room is not taken for a reload.
  Global(kGlobal_checkpoint_saved) = 0;
  Var(self, kSlot_window_width) = window_get_width();
  Var(self, kSlot_window_height) = window_get_height();
  SetFirstCursor(self);
  scr_init_input_latches(self, other);
}

void obj_level_controller_311_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_311;
  if (Global(kGlobal_gamepad_mode) == 1) {
    // The latch lets one press open one menu: a button held for 30 steps acts on the first, and
    // the latch opens again on the first step without it.
    GMLVarHandle &latch = Var(self, kSlot_input_latch_c);
    if (PadButtonDown(self, other, Global(kGlobal_menu_value_657))) {
      if (latch == 0) {
        latch = 1;
        scr_open_pause_menu(self, other);
      }
    } else {
      latch = 0;
    }
  }
  // Needs no latch, since writing 1 again changes nothing. While menu_locked is 1, Esc no longer
  // pauses.
  if (Global(kGlobal_debug_player) == 1 && PadButtonDown(self, other, Global(kGlobal_menu_value_600)))
    Var(self, kSlot_menu_locked) = 1;
  if (Global(kGlobal_checkpoint_saved) == 1) {
    SetOnAll(obj_screen_312, kSlot_screen_value_164, GMLVarHandle(0));
    Global(kGlobal_checkpoint_saved) = 0;
  }
}

void obj_level_controller_311_room_start(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_311;
  Var(self, kSlot_loop_index) = 0;
  // The first call changes the stored definition of the room, the second the room now running.
  room_set_persistent(room.ToRoom(), 1);
  room_persistent = 1;
  scr_build_motion_grid(self, other);
  for (const GMLVarHandle *listed : kPlayerRooms) {
    // Room start runs again on return to a persistent room, so this test prevents a second player
    // beside the one kept there.
    if (room == *listed && !instance_exists(obj_player_parent)) {
      GMLVarHandle player;
      instance_create(player, kPlayerX, kPlayerY, obj_player_variant_67.ToObject());
    }
  }
}

void obj_level_controller_311_draw(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace level_controller_311;
  // Runs before the dialogue check, so the aiming point stays current while the cursor is hidden.
  UpdateAimPoint(self, other, AimPointOf(311));
  if (instance_exists(obj_dialogue_box))
    return;
  GMLVarHandle &colour = Var(self, kSlot_cursor_colour);
  colour = LockTargetLives() ? c_red : c_white;
  // hud_value_b is the x and hud_value_a the y, in that order.
  DrawWithShadow(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                 Global(kGlobal_hud_value_b).ToReal(), Global(kGlobal_hud_value_a).ToReal(), *colour.ToColour());
  draw_set_blend_mode(kBlendNormal);
}

void obj_level_controller_311_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *) {
  // False selects the assignment to room instead of room_goto; the pause is otherwise the same as
  // for object 69.
  PauseDialogueLevel(self, false);
}

} // namespace gml
