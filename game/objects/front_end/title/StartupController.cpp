/*
 * Starts the game up and then feeds the title menu its input. The create works through settings,
 * key names, save data, the first menu page, global defaults and the shared surfaces, and its
 * order matters: values loaded early must exist before the table of defaults fills the gaps. After
 * that the step turns pad and rebound-key input into the same menu scripts that the keyboard
 * events reach, then paints the menu into global.view_surface for the draw to show. Latch slots in
 * the instance keep a held pad button from repeating a command.
 */
#include "game/objects/front_end/title/StartupController.h"

#include <string>

#include "game/objects/front_end/dressing/MenuRay.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/SettingsFiles.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/ExtensionScripts.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/scripts/interface/TitleMenuKeys.h"
#include "game/scripts/interface/TitleMenuPages.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kMenuRayAlarm = 45;
constexpr double kLogoLift = 12;
constexpr double kPhaseRange = 10000;
constexpr int32_t kChapterTitleTexts[] = {1207, 1208};
constexpr double kDecalSurfaceSize[] = {640, 480};
constexpr int32_t kViewSurfaceExtraRows = 64;

// The key codes (ord) of the letters whose events the arrows and the rebound keys perform.
constexpr int32_t kKeyW = 'W';
constexpr int32_t kKeyS = 'S';
constexpr int32_t kKeyA = 'A';
constexpr int32_t kKeyD = 'D';

// A row counts only when nothing has made its global before the create reaches this table. For
// example, invert_look stays 1 when its marker file set it, and the 0 here is skipped.
const StartupDefault kDefaults[] = {
    {kGlobal_invert_look, 0, nullptr},
    {kGlobal_menu_value_600, 11, nullptr},
    {kGlobal_screen_value_621, 12, nullptr},
    {kGlobal_pad_button_restart, 11, nullptr},
    {kGlobal_menu_value_657, 5, nullptr},
    {kGlobal_pad_button_pickup, 11, nullptr},
    {kGlobal_stick_threshold, 22500, nullptr},
    {kGlobal_stick_dead_zone, 22500, nullptr},
    {kGlobal_screen_value_665, 11, nullptr},
    {kGlobal_game_flag_633, 0, nullptr},
    {kGlobal_pad_button_attack, 11, nullptr},
    {kGlobal_game_flag_617, 0, nullptr},
    {kGlobal_screen_value_762, 1200, nullptr},
    {kGlobal_screen_value_763, 768, nullptr},
    {kGlobal_screen_width, 1200, nullptr},
    {kGlobal_screen_height, 768, nullptr},
    {kGlobal_pad_shoulder_layout, 0, nullptr},
    {kGlobal_player_flag_684, 1, nullptr},
    {kGlobal_world_value_623, 2, nullptr},
    {kGlobal_prop_value_655, 4, nullptr},
    {kGlobal_player_value_649, 8, nullptr},
    {kGlobal_prop_value_686, 16, nullptr},
    {kGlobal_level_music, 0, u""}, // global.remembered_music
    {kGlobal_screen_flag_687, 1, nullptr},
    {kGlobal_screen_flag_759, 0, nullptr},
};

// Rows run in this order within a step, so a confirm is handled before an up or down held at the
// same time. The volume rows are unlatched, so holding them keeps calling their script; the others
// act once per press.
const TitlePadCommand kPadCommands[] = {
    {"confirm", TitlePadStick::None, 5, kGlobal_menu_value_600, true,
     kSlot_input_latch_a, scr_title_menu_select},
    {"back", TitlePadStick::None, 6, kGlobal_screen_value_621, true,
     kSlot_input_latch_c, scr_title_menu_back},
    {"volume up", TitlePadStick::LeftXAbove, 4, -1, false, kSlot_input_latch_g,
     scr_title_volume_up},
    {"volume down", TitlePadStick::LeftXBelow, 3, -1, false,
     kSlot_input_latch_f, scr_title_volume_down},
    {"up", TitlePadStick::LeftYAbove, 1, -1, true, kSlot_input_latch_d,
     scr_title_menu_up},
    {"down", TitlePadStick::LeftYBelow, 2, -1, true, kSlot_input_latch_e,
     scr_title_menu_down},
};

// The eight achievement checks, in the order the start-up runs them.
void (*const kAchievementChecks[])(GMLObjectInstance *, GMLObjectInstance *) = {
    scr_check_achievement_zoo_keeper,       scr_check_achievement_new_friends,
    scr_check_achievement_eye_for_details,  scr_check_achievement_always_on_top,
    scr_check_achievement_knife_for_pros,   scr_check_achievement_guns_for_show,
    scr_check_achievement_animals_fighting, scr_check_achievement_pitcher,
};

// A name of the save store as the game builds it: working_directory + the name
// (which starts with "\").
std::u16string StoreFile(const char16_t *name) {
  return string(working_directory) + name;
}

double StartupView(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

// The number goes through scr_pad_button_mask first, because scr_pad_check_button is given a mask
// and not the button's number. Only pad 0 is asked.
bool PadButton(GMLObjectInstance *self, GMLObjectInstance *other,
               const GMLVarHandle &number) {
  const GMLVarHandle pad(0);
  return scr_pad_check_button(self, other, pad,
                              scr_pad_button_mask(self, other, number))
      .ToBool();
}

// Both directions share one threshold, read afresh on each call, and the comparisons are strict:
// at the default 22500 a reading of 22500 does nothing, while 22501 or -22501 counts.
bool PadStick(GMLObjectInstance *self, GMLObjectInstance *other,
              TitlePadStick stick) {
  const GMLVarHandle pad(0);
  const double threshold = Global(kGlobal_stick_threshold).ToReal();
  switch (stick) {
  case TitlePadStick::LeftXAbove:
    return scr_pad_left_thumb_x(self, other, pad).ToReal() > threshold;
  case TitlePadStick::LeftXBelow:
    return scr_pad_left_thumb_x(self, other, pad).ToReal() < -threshold;
  case TitlePadStick::LeftYAbove:
    return scr_pad_left_thumb_y(self, other, pad).ToReal() > threshold;
  case TitlePadStick::LeftYBelow:
    return scr_pad_left_thumb_y(self, other, pad).ToReal() < -threshold;
  case TitlePadStick::None:
    break;
  }
  return false;
}

// The first source found held ends the test, so the later ones are not read. Confirm has no stick:
// it asks for button 5, then for the number in menu_value_600, which is 11 by default.
bool PadCommandHeld(GMLObjectInstance *self, GMLObjectInstance *other,
                    const TitlePadCommand &command) {
  if (command.stick != TitlePadStick::None &&
      PadStick(self, other, command.stick))
    return true;
  if (PadButton(self, other, GMLVarHandle(command.button)))
    return true;
  return command.buttonGlobal >= 0 &&
         PadButton(self, other, Global(command.buttonGlobal));
}

// Holding "down" for three steps shows the latch at work: the first step finds it at 0, sets it to
// 1 and runs the script, the next two find 1 and do nothing, and the release clears it for the
// next press. "volume up" held as long runs its script three times.
void PadCommands(GMLObjectInstance *self, GMLObjectInstance *other) {
  for (const TitlePadCommand &command : kPadCommands) {
    GMLVarHandle &release = Var(self, command.release);
    if (!PadCommandHeld(self, other, command)) {
      release = 0;
      continue;
    }
    if (!command.latched) {
      command.script(self, other);
    } else if (release == 0) {
      // Set before the script runs, so that a value the script itself writes to the latch is the
      // one that stays.
      release = 1;
      command.script(self, other);
    }
  }
}

} // namespace

std::span<const StartupDefault> StartupDefaults() { return kDefaults; }
std::span<const TitlePadCommand> TitlePadCommands() { return kPadCommands; }

void obj_startup_controller_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  Global(kGlobal_gamepad_mode) = 0;
  scr_init_input_latches(self, other);
  // Setting the mode and defining the pad functions go together, because the step polls the pad as
  // soon as the mode is 1.
  if (file_exists(StoreFile(u"\\xbox"))) {
    Global(kGlobal_gamepad_mode) = 1;
    scr_pad_define_functions(self, other);
  }
  if (file_exists(StoreFile(u"\\invert_look")))
    Global(kGlobal_invert_look) = 1;

  // Full volume goes in first, so that values stored by scr_load_volume_settings replace it; the
  // other order would undo them.
  Global(kGlobal_music_volume) = 1;
  Global(kGlobal_sound_volume) = 1;
  scr_load_volume_settings(self, other);
  // Kept as the game has it: the gain is volume x global.music_volume, so the
  // user's volume counts squared until the next gain change.
  music_set_volume(Global(kGlobal_music_volume).ToReal());
  Var(self, kSlot_wait_timer) = 0;

  Global(kGlobal_lighting_enabled) = 1;
  scr_lighting_init(self, other);
  scr_lighting_rotate_pink(self, other);
  Global(kGlobal_screen_flag_730) = 1;

  // The bindings are kept as text, and the step turns up and down into key codes with ord. They
  // precede the load for the same reason as the volumes.
  Global(kGlobal_key_up) = u"W";
  Global(kGlobal_key_down) = u"S";
  Global(kGlobal_key_left) = u"A";
  Global(kGlobal_key_right) = u"D";
  Global(kGlobal_key_restart) = u"R";
  scr_load_keyboard_settings(self, other);
  Global(kGlobal_menu_flag_656) = 0;
  Var(self, kSlot_screen_counter_187) = 0;

  Var(self, kSlot_x) = StartupView(view_wview) / 2;
  // The logo and the rows are placed from this point: a view of 640 by 480 gives x 320 and y 480 /
  // 3 - 12 = 148.
  Var(self, kSlot_y) = StartupView(view_hview) / 3 - kLogoLift;
  // A random start phase, so the colours, the logo's tilt and the row waves do not begin at the
  // same point each time the title is created.
  Var(self, kSlot_facing) = random_real(kPhaseRange);
  Var(self, kSlot_menu_item_offset) = 1;
  Global(kGlobal_screen_shake) = 0;

  // Kept as the game has it: with flag 633 and no "saves.dat" the save data
  // loads twice in a row.
  if (Global(kGlobal_game_flag_633) == 1 &&
      !file_exists(StoreFile(u"\\saves.dat")))
    scr_load_save_data(self, other);
  scr_load_save_data(self, other);

  if (!file_exists(StoreFile(u"\\open_options"))) {
    scr_title_menu_main_page(self, other);
  } else {
    // The marker is used up here, so the options page opens directly once; the next create shows
    // the main page unless the marker has been written again.
    file_delete(StoreFile(u"\\open_options"));
    scr_title_menu_options_page(self, other);
  }

  Global(kGlobal_stats_list).SetList(ds_list_create());
  Global(kGlobal_enemy_amount_583) = 0;
  Global(kGlobal_hud_counter_587) = 0;
  Var(self, kSlot_start_room) = rm_131;

  for (const StartupDefault &row : kDefaults) {
    if (variable_global_exists(row.global))
      continue;
    if (row.text)
      Global(row.global) = row.text;
    else
      Global(row.global) = row.value;
  }
  Global(kGlobal_pause_resume) = 0;

  RemakeClearedSurface(Global(kGlobal_view_surface), StartupView(view_wview),
                       StartupView(view_hview) + kViewSurfaceExtraRows);
  // These two surfaces keep a fixed size of 640 by 480, whatever the view measures.
  RemakeClearedSurface(Global(kGlobal_decal_surface), kDecalSurfaceSize[0],
                       kDecalSurfaceSize[1]);
  RemakeClearedSurface(Global(kGlobal_floor_surface), kDecalSurfaceSize[0],
                       kDecalSurfaceSize[1]);

  // The draw raises pulse_angle from 0 to 180 to fade the title in, and menu_locked must be 0 for
  // that; at 1 the draw fades out instead.
  Var(self, kSlot_pulse_angle) = 0;
  Var(self, kSlot_menu_locked) = 0;
  Var(self, kSlot_input_latch_a) = 0;
  Var(self, kSlot_input_latch_d) = 0;
  Var(self, kSlot_input_latch_e) = 0;
  Global(kGlobal_debug_player) = 0;
  Var(self, kSlot_alarm).Index(0) = kMenuRayAlarm;
  Global(kGlobal_interaction_state) = 1;

  SeedMenuRays(self);
  platform_set_status_text(u"");

  Global(kGlobal_floor_sprite_count) = 0;
  Global(kGlobal_room_flag_586) = 0;
  Global(kGlobal_screen_flag_663) = 0;
  // The bound must match the entries of kChapterTitleTexts: text 1207 goes to index 0 and 1208 to
  // index 1.
  for (int32_t i = 0; i < 2; ++i)
    Global(kGlobal_chapter_titles).Index(i) = GameText(kChapterTitleTexts[i]);

  Global(kGlobal_next_room) = rm_131;
  Global(kGlobal_level_room) = rm_12;
  Global(kGlobal_room_flag_165) = 0;
  Global(kGlobal_mask_chosen) = 1;
  Global(kGlobal_mask_number) = 0;
  Global(kGlobal_last_room) = rm_1;
  Var(self, kSlot_hud_flag_285) = 0;

  // The load comes before the checks, and also before the test of screen_value_627, which skips
  // all of them when it is false.
  scr_load_achievement_progress(self, other);
  if (Global(kGlobal_screen_value_627).ToBool()) {
    for (auto check : kAchievementChecks)
      check(self, other);
  }
}

void obj_startup_controller_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (wait > 0)
    wait -= 1;
  if (Global(kGlobal_gamepad_mode) == 1)
    PadCommands(self, other);

  // This refers to the global itself, so the test before painting sees the surface as it stands
  // after the remake. Surfaces are volatile and can vanish between steps, hence a check in every
  // step.
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  if (!surface_exists(surface.ToSurface()))
    RemakeClearedSurface(surface, StartupView(view_wview), StartupView(view_hview));

  // ord takes the first character of the bound key's text. Performing the W event instead of
  // calling the script keeps the rebound key and the Up arrow on one handler.
  if (keyboard_check_pressed(ord(string(Global(kGlobal_key_up)))))
    event_perform(self, other, eGMLEvent_KeyPress, kKeyW);
  if (keyboard_check_pressed(ord(string(Global(kGlobal_key_down)))))
    event_perform(self, other, eGMLEvent_KeyPress, kKeyS);

  // Remaking can fail as well. Painting is then skipped for this step, because StartupMenuPaint
  // sets the surface as its target without a check.
  if (!surface_exists(surface.ToSurface()))
    return;
  StartupMenuPaint(self);
}

void obj_startup_controller_game_start(GMLObjectInstance *self,
                                       GMLObjectInstance *other) {
  Global(kGlobal_platform_services) = 1;
  scr_steam_define_functions(self, other);
}

void obj_startup_controller_room_start(GMLObjectInstance *,
                                       GMLObjectInstance *) {
  if (file_exists(StoreFile(u"\\mask.tmp")))
    file_delete(StoreFile(u"\\mask.tmp"));
}

// A Keyboard event fires in every step the key is held, so the script repeats just as it does for
// the unlatched pad commands.
void obj_startup_controller_keyboard_d(GMLObjectInstance *self,
                                       GMLObjectInstance *other) {
  scr_title_volume_up(self, other);
}

void obj_startup_controller_keyboard_a(GMLObjectInstance *self,
                                       GMLObjectInstance *other) {
  scr_title_volume_down(self, other);
}

void obj_startup_controller_keyboard_right(GMLObjectInstance *self,
                                           GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_Keyboard, kKeyD);
}

void obj_startup_controller_keyboard_left(GMLObjectInstance *self,
                                          GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_Keyboard, kKeyA);
}

void obj_startup_controller_key_press_w(GMLObjectInstance *self,
                                        GMLObjectInstance *other) {
  scr_title_menu_up(self, other);
}

void obj_startup_controller_key_press_s(GMLObjectInstance *self,
                                        GMLObjectInstance *other) {
  scr_title_menu_down(self, other);
}

void obj_startup_controller_key_press_up(GMLObjectInstance *self,
                                         GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, kKeyW);
}

void obj_startup_controller_key_press_down(GMLObjectInstance *self,
                                           GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, kKeyS);
}

void obj_startup_controller_key_press_escape(GMLObjectInstance *self,
                                             GMLObjectInstance *other) {
  scr_title_menu_back(self, other);
}

// A KeyPress event comes once per press by itself, so unlike the pad's confirm this needs no
// latch.
void obj_startup_controller_key_press_enter(GMLObjectInstance *self,
                                            GMLObjectInstance *other) {
  scr_title_menu_select(self, other);
}

} // namespace gml
