/*
 * Runs the pause menu's input and state; the actions themselves are the scr_pause_menu scripts.
 * Creation resets the state and decides whether the second item is available, and each step then
 * counts the guard down, reads the pad and the rebound keys, and repaints. Keyboard moves converge
 * on the W and S key press events, where wait_timer lets one through and refuses repeats, while
 * pad input goes straight to the scripts behind latches of its own. mode, menu_locked and phase
 * decide which keyboard input is still accepted.
 */
#include "game/objects/level_control/PauseMenu.h"

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/MenuPadInput.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/PauseScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace pause_menu {

using menu_input::LeftStickY;
using menu_input::OnPress;
using menu_input::PadButton;
using menu_input::ReboundKeyPressed;

constexpr int32_t kItems = 4;
// The position is the item number that PauseItemAvailable tests, so reordering the captions means
// changing its cases too.
constexpr int32_t kItemCaptions[kItems] = {1514, 1515, 1882, 1516};
constexpr int32_t kAchievementEntries = 16;
constexpr int32_t kKeyGuard = 3;
constexpr int32_t kLeftPress = 53;
constexpr int32_t kKeyW = 'W';
constexpr int32_t kKeyS = 'S';
constexpr int32_t kPadUp = 1;
constexpr int32_t kPadDown = 2;
constexpr int32_t kPadStart = 5;
constexpr int32_t kPadBack = 6;




void PadControls(GMLObjectInstance *self, GMLObjectInstance *other) {
  // Confirm acts on release: a Start held across the opening does nothing until it is let go.
  const bool confirm =
      PadButton(self, other, GMLVarHandle(kPadStart)) || PadButton(self, other, Global(kGlobal_menu_value_600));
  // Both confirm buttons share this latch. Held for ten steps it stays 1, and the first step with
  // both up selects once and clears it.
  GMLVarHandle &confirmLatch = Var(self, kSlot_input_latch_a);
  if (confirm) {
    confirmLatch = 1;
  } else {
    if (confirmLatch == 1)
      scr_pause_menu_select(self, other);
    confirmLatch = 0;
  }
  const bool back =
      PadButton(self, other, GMLVarHandle(kPadBack)) || PadButton(self, other, Global(kGlobal_screen_value_621));
  OnPress(self, back, kSlot_input_latch_c, [&] { scr_pause_menu_back(self, other); });
  // The comparisons are strict, so a stick resting exactly at the threshold moves nothing. A
  // positive Y is up.
  const double threshold = Global(kGlobal_stick_threshold).ToReal();
  const bool up = LeftStickY(self, other) > threshold || PadButton(self, other, GMLVarHandle(kPadUp));
  OnPress(self, up, kSlot_input_latch_d, [&] { scr_pause_menu_up(self, other); });
  const bool down = LeftStickY(self, other) < -threshold || PadButton(self, other, GMLVarHandle(kPadDown));
  OnPress(self, down, kSlot_input_latch_e, [&] { scr_pause_menu_down(self, other); });
}


// Moves only while mode is not 0, the menu is unlocked and no guard is running. The guard is set
// to 3 before the move and loses 1 a step, so a second key event is refused until three steps have
// counted it down.
void MoveWithGuard(GMLObjectInstance *self, GMLObjectInstance *other,
                   void (*move)(GMLObjectInstance *, GMLObjectInstance *)) {
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (Var(self, kSlot_mode) == 0 || Var(self, kSlot_menu_locked) == 1 || wait > 0)
    return;
  wait = kKeyGuard;
  move(self, other);
}

} // namespace pause_menu

// Items 0 and 3, like any number outside the table, are available without condition.
bool PauseItemAvailable(GMLObjectInstance *self, int32_t item) {
  if (item == 1)
    return !(Var(self, kSlot_saved_solid) == 1);
  if (item == 2)
    return !(Global(kGlobal_last_room) == rm_1);
  return true;
}

void obj_pause_menu_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  Var(self, kSlot_backdrop_fade) = 0;
  Var(self, kSlot_mode) = 1;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_menu_amount_257) = 0;
  Var(self, kSlot_title_wave_angle) = 0;
  Var(self, kSlot_slide_angle) = 0;
  ClearSurface(Global(kGlobal_view_surface));

  // The mini-game is offered once any of the first 16 details has been found.
  GMLVarHandle &noneFound = Var(self, kSlot_saved_solid);
  // Starts as "none found" and is cleared by any entry equal to 1, so with no such entry item 1
  // stays unavailable. It is worked out here once; progress made later does not change it while
  // this instance lives.
  noneFound = 1;
  GMLVarHandle &entry = Var(self, kSlot_loop_index);
  for (entry = 0; entry < pause_menu::kAchievementEntries; entry += 1) {
    if (*Global(kGlobal_ach_eye_for_details_progress).ReadIndex(entry.ToInt()) == 1)
      noneFound = 0;
  }
  for (int32_t item = 0; item < pause_menu::kItems; ++item)
    Var(self, kSlot_pause_items).Index(item) = GameText(pause_menu::kItemCaptions[item]);

  Var(self, kSlot_menu_selection) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 180;
  Var(self, kSlot_phase) = 0;
  // No guard at the start, so the first key press can move at once.
  Var(self, kSlot_wait_timer) = 0;
  scr_save_achievement_progress(self, other);
}

void obj_pause_menu_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  // Counted down before any input is read, so a guard set later in this step keeps its full 3
  // until the next one.
  if (wait > 0)
    wait -= 1;
  if (Global(kGlobal_gamepad_mode) == 1)
    pause_menu::PadControls(self, other);
  // A rebound key that is W or S itself moves here and sets the guard, so its own key press event this frame is
  // refused: one item per press.
  if (pause_menu::ReboundKeyPressed(kGlobal_key_up))
    event_perform(self, other, eGMLEvent_KeyPress, pause_menu::kKeyW);
  if (pause_menu::ReboundKeyPressed(kGlobal_key_down))
    event_perform(self, other, eGMLEvent_KeyPress, pause_menu::kKeyS);
  scr_steam_update(self, other);
  // Painted last, so a selection changed by the pad or a rebound key above shows in the same step.
  PauseMenuPaint(self);
}

void obj_pause_menu_global_left_press(GMLObjectInstance *self, GMLObjectInstance *other) {
  // The pointer plays no part: a click confirms the highlighted item.
  if (!(Global(kGlobal_gamepad_mode) == 1))
    scr_pause_menu_select(self, other);
}

void obj_pause_menu_key_press_w(GMLObjectInstance *self, GMLObjectInstance *other) {
  pause_menu::MoveWithGuard(self, other, scr_pause_menu_up);
}

void obj_pause_menu_key_press_s(GMLObjectInstance *self, GMLObjectInstance *other) {
  pause_menu::MoveWithGuard(self, other, scr_pause_menu_down);
}

void obj_pause_menu_key_press_up(GMLObjectInstance *self, GMLObjectInstance *other) {
  // Goes through the W event rather than calling the move, so an arrow key that is also the
  // rebound key meets the same guard and moves once.
  event_perform(self, other, eGMLEvent_KeyPress, pause_menu::kKeyW);
}

void obj_pause_menu_key_press_down(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, pause_menu::kKeyS);
}

void obj_pause_menu_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *) {
  // Kept: menu_locked is not tested, so Esc during the quit fade still asks to resume (and cancels the quit once
  // the menu has closed).
  if (Global(kGlobal_gamepad_mode) == 1 || !(Var(self, kSlot_phase) == 0))
    return;
  // The resume is requested even while menu_amount_257 is below 1; mode then stays as it was. Once
  // mode is 0, MoveWithGuard refuses further moves.
  Global(kGlobal_pause_resume) = 1;
  if (Var(self, kSlot_menu_amount_257) >= 1)
    Var(self, kSlot_mode) = 0;
}

// Hands the key to self's own left press event, so whatever conditions that handler has apply to
// the key as well.
void shared_key_to_left_press(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_Mouse, pause_menu::kLeftPress);
}

} // namespace gml
