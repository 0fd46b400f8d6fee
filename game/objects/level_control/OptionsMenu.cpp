#include "game/objects/level_control/OptionsMenu.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/ControlsHelpTexts.h"
#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/scripts/game_flow/SettingsFiles.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/OptionsMenuKeys.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kOptionsRayAlarm = 45;
constexpr int32_t kDemoAlarm = 90;
constexpr double kFigureSpeed = 0.2;
constexpr double kStartFacing = 90;
constexpr double kRayHeight = 0.57;
constexpr int32_t kPageLockOut = 3;
constexpr int32_t kCaptureLockOut = 10;
constexpr int32_t kMovementOption = 0;
constexpr int32_t kRestartOption = 16;
constexpr int32_t kMovementKeys = 4;

// The key codes (ord) of the letters whose events Left, Right and the rebound keys perform.
constexpr int32_t kOptionsKeyA = 'A';
constexpr int32_t kOptionsKeyD = 'D';

// The globals a capture of option 0 fills, by line_index: up, left, down, right.
constexpr int32_t kCaptureOrder[kMovementKeys] = {kGlobal_key_up, kGlobal_key_left, kGlobal_key_down,
                                                  kGlobal_key_right};

// The binding labels from their globals, shown in the help of option 0.
struct BindingLabel {
  int32_t slot;
  int32_t global;
};
constexpr BindingLabel kBindingLabels[] = {
    {kSlot_key_up_label, kGlobal_key_up},
    {kSlot_key_down_label, kGlobal_key_down},
    {kSlot_key_left_label, kGlobal_key_left},
    {kSlot_key_right_label, kGlobal_key_right},
};

// The characters whose codes are the arrow keys' (Up 38, Left 37, Right 39, Down 40), replaced in this order by
// the keys' localised names.
struct ArrowName {
  const char16_t *character;
  int32_t text;
};
constexpr ArrowName kArrowNames[] = {{u"&", 1619}, {u"%", 1621}, {u"'", 1622}, {u"(", 1620}};

// Whether a captured text can be a binding: the code of its one character is one the key built-ins answer (16, 17,
// 32, 37-40, 65-90); any other binding could never be pressed.
bool KeyCanBind(const std::u16string &captured) {
  if (captured.size() != 1)
    return false;
  const int32_t code = ord(captured);
  return code == 16 || code == 17 || code == 32 || (code >= 37 && code <= 40) || (code >= 'A' && code <= 'Z');
}

const OptionsSlotValue kDebrisValues[] = {{kSlot_image_index, 4}, {kSlot_visible, 0}, {kSlot_wander_direction, 0}};
const OptionsSlotValue kThrownValues[] = {
    {kSlot_speed, 9}, {kSlot_image_index, 5}, {kSlot_visible, 0}, {kSlot_wander_direction, 0}};
const OptionsSlotValue kDriftingValues[] = {{kSlot_image_index, 4}, {kSlot_direction, -70},
                                            {kSlot_speed, 2},       {kSlot_visible, 0},
                                            {kSlot_wander_direction, 0}, {kSlot_ammo, 0}};
const OptionsSlotValue kKnockedDownValues[] = {{kSlot_visible, 0}, {kSlot_wander_direction, 0}};

// Tested in this order; the first option that matches is the one served.
const OptionsDemoRow kDemoRows[] = {
    {1414, &spr_1, &spr_19, &obj_debris_7, false, 16, 16, kDebrisValues, nullptr, nullptr, false},
    {1412, &spr_1, &spr_439, nullptr, false, 0, 0, {}, &spr_182, &spr_180, true},
    {1417, &spr_109, &spr_1, &obj_thrown_weapon, true, 16, 0, kThrownValues, nullptr, nullptr, false},
    {1421, &spr_100, &spr_330, &obj_enemy_knocked_down, false, 0, 0, kKnockedDownValues, nullptr, nullptr, false},
    {1418, &spr_19, &spr_1, &obj_thrown_weapon, true, 0, 0, kDriftingValues, nullptr, nullptr, false},
    {1419, &spr_1, &spr_145, &obj_enemy_knocked_down, false, 0, 0, kKnockedDownValues, nullptr, nullptr, false},
};

double OptionsView(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

void StepDemonstration(GMLObjectInstance *self, const OptionsDemoRow &row) {
  GMLVarHandle &sprite = Var(self, kSlot_sprite_index);
  const bool shown = sprite == *row.shown;
  sprite = shown ? *row.next : *row.shown;
  if (const GMLVarHandle *person = shown ? row.personWhenShown : row.personOtherwise)
    With(obj_npc_66, [person](GMLObjectInstance *npc) { Var(npc, kSlot_sprite_index) = *person; });
  if (shown && row.resetFrameWhenShown)
    Var(self, kSlot_image_index) = 0;
  if (!row.companion || shown != row.companionWhenShown)
    return;
  GMLVarHandle &made = Var(self, kSlot_new_instance);
  instance_create(made, Var(self, kSlot_x).ToReal() + row.dx, Var(self, kSlot_y).ToReal() + row.dy,
                  row.companion->ToObject());
  for (const OptionsSlotValue &value : row.values)
    made.Member(value.slot) = value.value;
}

// The pad's three controls, each acting once per press through its own latch.
struct PadControl {
  bool (*held)(GMLObjectInstance *, GMLObjectInstance *);
  int32_t latch;
  void (*act)(GMLObjectInstance *, GMLObjectInstance *);
  bool pages;
};

bool PadBackHeld(GMLObjectInstance *self, GMLObjectInstance *other) {
  const GMLVarHandle pad(0);
  return scr_pad_check_button(self, other, pad, scr_pad_button_mask(self, other, Global(kGlobal_screen_value_621)))
      .ToBool();
}
bool PadRightHeld(GMLObjectInstance *self, GMLObjectInstance *other) {
  return scr_pad_menu_right(self, other).ToBool();
}
bool PadLeftHeld(GMLObjectInstance *self, GMLObjectInstance *other) {
  return scr_pad_menu_left(self, other).ToBool();
}

const PadControl kPadControls[] = {
    {PadBackHeld, kSlot_input_latch_c, scr_options_menu_back, false},
    {PadRightHeld, kSlot_input_latch_g, scr_options_menu_next, true},
    {PadLeftHeld, kSlot_input_latch_f, scr_options_menu_previous, true},
};

void PadControls(GMLObjectInstance *self, GMLObjectInstance *other) {
  for (const PadControl &control : kPadControls) {
    GMLVarHandle &latch = Var(self, control.latch);
    if (!control.held(self, other)) {
      latch = 0;
      continue;
    }
    if (latch != 0)
      continue;
    latch = 1;
    // Mended: a page move ends a capture in progress (nothing saved). Left running, it would block A, D and
    // Escape on every other option, and a keyboard player could not leave the screen.
    if (control.pages && Var(self, kSlot_rebind_mode) == 1) {
      Var(self, kSlot_rebind_mode) = 0;
      Var(self, kSlot_line_index) = 0;
    }
    control.act(self, other);
  }
}

bool KeyPressedFor(int32_t global) { return keyboard_check_pressed(ord(string(Global(global)))); }

bool IsReboundPagingKey(int32_t key) {
  return key == ord(string(Global(kGlobal_key_left))) || key == ord(string(Global(kGlobal_key_right)));
}

void BindingLabels(GMLObjectInstance *self) {
  for (const BindingLabel &label : kBindingLabels) {
    std::u16string text = string(Global(label.global));
    for (const ArrowName &arrow : kArrowNames)
      text = string_replace_all(text, arrow.character, GameText(arrow.text));
    Var(self, label.slot) = text;
  }
}

std::u16string Label(GMLObjectInstance *self, int32_t slot) { return string(Var(self, slot)); }

// The paging keys' guard: keyboard mode, not capturing, the lock-out over.
bool PagingAllowed(GMLObjectInstance *self) {
  return !(Var(self, kSlot_rebind_mode) == 1 || Global(kGlobal_gamepad_mode) == 1 || Var(self, kSlot_wait_timer) > 0);
}

void PageBy(GMLObjectInstance *self, int32_t step) {
  if (!PagingAllowed(self))
    return;
  Var(self, kSlot_wait_timer) = kPageLockOut;
  ShowNeighbourOption(self, step);
}

void FinishCapture(GMLObjectInstance *self, GMLObjectInstance *other) {
  Var(self, kSlot_rebind_mode) = 0;
  scr_save_keyboard_settings(self, other);
  Var(self, kSlot_line_index) = 0;
}

} // namespace

std::span<const OptionsDemoRow> OptionsDemoRows() { return kDemoRows; }


void obj_options_menu_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  Var(self, kSlot_menu_slide) = 0;
  Var(self, kSlot_menu_selection) = 0;
  scr_reset_surfaces(self, other);
  Var(self, kSlot_image_speed) = kFigureSpeed;
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  scr_setup_options_texts(self, other);
  Var(self, kSlot_x) = OptionsView(view_wview) / 2;
  Var(self, kSlot_y) = OptionsView(view_hview) * kRayHeight;
  Var(self, kSlot_sprite_index) = Var(self, kSlot_portrait_sprite).Index(0);

  Var(self, kSlot_menu_flag_185) = 0;
  Var(self, kSlot_facing) = kStartFacing;
  Var(self, kSlot_rebind_mode) = 0;
  Var(self, kSlot_line_index) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_pulse_angle) = 0;
  Var(self, kSlot_menu_flag_393) = 0;
  Var(self, kSlot_wait_timer) = 0;
  Global(kGlobal_menu_loop_index) = 0;
  SeedMenuRays(self);

  Var(self, kSlot_alarm).Index(0) = kOptionsRayAlarm;
  Var(self, kSlot_alarm).Index(1) = kDemoAlarm;
  // Only the rays start at 0.57 of the height; the menu itself is the centre the demonstration turns about.
  Var(self, kSlot_x) = OptionsView(view_wview) / 2;
  Var(self, kSlot_y) = OptionsView(view_hview) / 2;
}

void obj_options_menu_alarm1(GMLObjectInstance *self, GMLObjectInstance *) {
  // The person of the figure option stays: only paging removes it.
  for (const GMLObjectConstant *companion : {&obj_debris_7, &obj_thrown_weapon, &obj_enemy_knocked_down})
    With(*companion, [](GMLObjectInstance *instance) { instance_destroy(instance); });
  for (const OptionsDemoRow &row : kDemoRows) {
    if (OptionShown(self, row.option)) {
      StepDemonstration(self, row);
      break;
    }
  }
  Var(self, kSlot_alarm).Index(1) = kDemoAlarm;
}

void obj_options_menu_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (wait > 0)
    wait -= 1;
  if (Global(kGlobal_gamepad_mode) != Var(self, kSlot_scene_value_175))
    scr_setup_options_texts(self, other);
  if (Global(kGlobal_gamepad_mode) == 1)
    PadControls(self, other);

  if (KeyPressedFor(kGlobal_key_left))
    event_perform(self, other, eGMLEvent_KeyPress, kOptionsKeyA);
  if (KeyPressedFor(kGlobal_key_right))
    event_perform(self, other, eGMLEvent_KeyPress, kOptionsKeyD);

  BindingLabels(self);
  if (Global(kGlobal_gamepad_mode) == 0) {
    Var(self, kSlot_game_array_159).Index(kMovementOption) =
        Label(self, kSlot_key_up_label) + u", " + Label(self, kSlot_key_left_label) + u", " +
        Label(self, kSlot_key_down_label) + u", " + Label(self, kSlot_key_right_label);
    // The restart key is shown as stored, an arrow as its raw character.
    Var(self, kSlot_game_array_159).Index(kRestartOption) = Global(kGlobal_key_restart);
  }
  OptionsMenuPaint(self);
}

void obj_options_menu_room_end(GMLObjectInstance *self, GMLObjectInstance *) {
  const std::u16string name = StoreFileName(u"\\open_options");
  if (file_exists(name))
    file_delete(name);
  GMLVarHandle &file = Var(self, kSlot_text_file);
  file_text_open_write(file, &name);
  file_text_close(file.ToTextFile());
}

void obj_options_menu_key_press_d(GMLObjectInstance *self, GMLObjectInstance *) { PageBy(self, +1); }

void obj_options_menu_key_press_a(GMLObjectInstance *self, GMLObjectInstance *) { PageBy(self, -1); }

void obj_options_menu_key_press_right(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, kOptionsKeyD);
}

void obj_options_menu_key_press_left(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, kOptionsKeyA);
}

void obj_options_menu_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *) {
  if (Var(self, kSlot_rebind_mode) == 1 || Global(kGlobal_gamepad_mode) == 1)
    return;
  Var(self, kSlot_menu_flag_185) = 1;
  Var(self, kSlot_menu_locked) = 1;
}

void obj_options_menu_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *) {
  // Kept as the game has it: Enter during a capture starts it again (the bindings so far stay) with the longer
  // lock-out, so Enter itself can never be captured.
  const GMLVarHandle &selection = Var(self, kSlot_menu_selection);
  if (selection == kMovementOption || selection == kRestartOption) {
    Var(self, kSlot_rebind_mode) = 1;
    Var(self, kSlot_wait_timer) = kCaptureLockOut;
  }
}

void obj_options_menu_key_press_any(GMLObjectInstance *self, GMLObjectInstance *other) {
  // The key's own event ran first: when D, A or Enter acted, the lock-out they set ends this press here.
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (wait > 0)
    return;
  // Mended: outside a capture a press of the rebound left or right key is left to the step, which pages with it
  // in the next frame; armed here, the lock-out would always refuse that page.
  if (Var(self, kSlot_rebind_mode) != 1 && IsReboundPagingKey(keyboard_lastkey.ToInt()))
    return;
  wait = kPageLockOut;
  if (Var(self, kSlot_rebind_mode) != 1)
    return;
  const std::u16string captured = string_upper(chr(keyboard_lastkey.ToInt()));
  // Mended: a key no binding can answer (a digit, Escape, punctuation, Home) is not taken; the capture waits
  // for the next key instead of storing a binding that could never be pressed.
  if (!KeyCanBind(captured))
    return;
  GMLVarHandle &line = Var(self, kSlot_line_index);
  if (Var(self, kSlot_menu_selection) == kMovementOption) {
    const int32_t next = line.ToInt();
    if (next >= 0 && next < kMovementKeys)
      Global(kCaptureOrder[next]) = captured;
    line += 1;
    if (line == kMovementKeys)
      FinishCapture(self, other);
  }
  if (Var(self, kSlot_rebind_mode) == 1 && Var(self, kSlot_menu_selection) == kRestartOption) {
    Global(kGlobal_key_restart) = captured;
    FinishCapture(self, other);
  }
}

} // namespace gml
