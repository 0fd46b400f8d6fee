#include "game/objects/level_control/MaskChooser.h"

#include "game/objects/level_control/MenuPadInput.h"
#include <string>

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/MaskChoice.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace mask_chooser {

using menu_input::LeftStickY;
using menu_input::OnPress;
using menu_input::PadButton;
using menu_input::ReboundKeyPressed;

constexpr int32_t kFirstName = 1217;
constexpr int32_t kFirstDescription = 1243;
constexpr int32_t kLastName = 1883;
constexpr int32_t kLastDescription = 1884;
constexpr int32_t kKeyGuard = 3;
constexpr int32_t kKeyW = 'W';
constexpr int32_t kKeyS = 'S';
constexpr int32_t kPadUp = 1;
constexpr int32_t kPadDown = 2;
constexpr int32_t kPadStart = 5;
constexpr double kStripStart = 40;  // below the room
constexpr double kFallSpeed = 8;
constexpr double kBarHalfHeight = 32;
constexpr double kViewPull = 0.2;   // of the distance to the room centre
constexpr double kSwayPerPixel = 1.0 / 160;

std::u16string StoreName(const char16_t *name) { return string(working_directory) + name; }




// False when a held confirm after the choice freezes the rest of the step.
bool PadControls(GMLObjectInstance *self, GMLObjectInstance *other) {
  const bool confirm =
      PadButton(self, other, GMLVarHandle(kPadStart)) || PadButton(self, other, Global(kGlobal_menu_value_600));
  GMLVarHandle &confirmLatch = Var(self, kSlot_input_latch_a);
  // Kept: the choice is asked on the press and again on the release; the second finds the choice made (or plays
  // the locked sound again).
  if (confirm) {
    if (Global(kGlobal_mask_chosen).ToBool())
      return false;
    if (confirmLatch == 0) {
      confirmLatch = 1;
      scr_select_mask(self, other);
    }
  } else {
    if (confirmLatch == 1)
      scr_select_mask(self, other);
    confirmLatch = 0;
  }
  const double threshold = Global(kGlobal_stick_threshold).ToReal();
  const bool up = LeftStickY(self, other) > threshold || PadButton(self, other, GMLVarHandle(kPadUp));
  OnPress(self, up, kSlot_input_latch_d, [&] { scr_mask_menu_previous(self, other); });
  const bool down = LeftStickY(self, other) < -threshold || PadButton(self, other, GMLVarHandle(kPadDown));
  OnPress(self, down, kSlot_input_latch_e, [&] { scr_mask_menu_next(self, other); });
  return true;
}


// A keyboard move of the highlight by one row, wrapping at both ends.
void Move(GMLObjectInstance *self, int32_t step) {
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (Global(kGlobal_gamepad_mode) == 1 || Var(self, kSlot_mode) == 0 || wait > 0)
    return;
  wait = kKeyGuard;
  GMLVarHandle &selection = Var(self, kSlot_menu_selection);
  const GMLVarHandle &rows = Var(self, kSlot_leaderboard_scores);
  selection += step;
  if (selection < 0)
    selection = rows - 1;
  if (selection > rows - 1)
    selection = 0;
}

// Each player's offset from the room centre; the view is centred a fifth of the way from the player towards it,
// and tilted by the distance.
void PlaceView(GMLObjectInstance *player) {
  const double cx = room_width.ToReal() / 2;
  const double cy = room_height.ToReal() / 2;
  const double x = Var(player, kSlot_x).ToReal();
  const double y = Var(player, kSlot_y).ToReal();
  const double d = point_distance(x, y, cx, cy);
  const double r = point_direction(cx, cy, x, y);
  Var(player, kSlot_view_offset_distance) = d;
  Var(player, kSlot_view_offset_direction) = r;
  view_xview.Index(0) = x + lengthdir_x(d * kViewPull, r - 180) - view_wview.Index(0).ToReal() * 0.5;
  view_yview.Index(0) = y + lengthdir_y(d * kViewPull, r - 180) - view_hview.Index(0).ToReal() * 0.5;
  view_angle.Index(0) = lengthdir_y(d * kSwayPerPixel, r * 2);
}

} // namespace mask_chooser

int32_t ChooserMaskName(int32_t mask) {
  return mask == kChooserMasks - 1 ? mask_chooser::kLastName : mask_chooser::kFirstName + mask;
}

int32_t ChooserMaskDescription(int32_t mask) {
  return mask == kChooserMasks - 1 ? mask_chooser::kLastDescription : mask_chooser::kFirstDescription + mask;
}

void obj_menu_controller_137_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  if (room == rm_80)
    music_play_file(GMLVarHandle(mask_chooser::StoreName(u"\\Quintrel.mp3")));
  Global(kGlobal_screen_flag_648) = 1;
  Var(self, kSlot_menu_selection) = 0;
  GMLVarHandle &rows = Var(self, kSlot_leaderboard_scores);
  rows = sprite_get_number(Var(self, kSlot_sprite_index).ToSprite());
  if (Global(kGlobal_screen_value_627).ToBool())
    rows -= 1;
  Var(self, kSlot_game_value_221) = 0;
  Var(self, kSlot_game_value_321) = room_height.ToReal() + mask_chooser::kStripStart;
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_mode) = 1;
  Var(self, kSlot_wait_timer) = 0;
  Var(self, kSlot_game_value_459) = mask_chooser::kFallSpeed;
  Global(kGlobal_last_room) = room;

  for (int32_t mask = 0; mask < kChooserMasks; ++mask) {
    Var(self, kSlot_menu_array_144).Index(mask) = GameText(ChooserMaskName(mask));
    Var(self, kSlot_menu_array_191).Index(mask) = GameText(ChooserMaskDescription(mask));
  }
  Var(self, kSlot_menu_amount_257) = mask_chooser::kBarHalfHeight;

  Global(kGlobal_mask_chosen) = 0;
  GMLVarHandle &selection = Var(self, kSlot_menu_selection);
  selection = Global(kGlobal_mask_number);
  // Mended: a number from an edited "mask.nfo" that names no row opens on row 0 instead of a row that does not
  // exist.
  if (!(selection >= 0 && selection < rows))
    selection = 0;
  Global(kGlobal_mask_number) = 0;

  // Kept: the rows run to leaderboard_scores inclusive, one past the last row offered.
  GMLVarHandle &row = Var(self, kSlot_loop_index);
  for (row = 0; row <= rows; row += 1) {
    const int32_t n = row.ToInt();
    if (*Global(kGlobal_masks_unlocked).ReadIndex(n) == 0)
      Var(self, kSlot_menu_array_144).Index(n) = GameText(kChooserLockedCaption);
  }
  Global(kGlobal_menu_flag_691) = 0;
  Var(self, kSlot_surface_refresh) = 1;
  Global(kGlobal_menu_flag_656) = 1;

  With(obj_player_parent, [](GMLObjectInstance *player) { mask_chooser::PlaceView(player); });
  Var(self, kSlot_alarm).Index(0) = 1;
}

void obj_menu_controller_137_alarm0(GMLObjectInstance *self, GMLObjectInstance *) {
  // Persistent players would be saved outside the level's room state; the checkpoint takes them without.
  GMLVarHandle &kept = Var(self, kSlot_saved_solid);
  kept = FirstInstanceValue(obj_player_parent, kSlot_persistent);
  SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
  Global(kGlobal_checkpoint_saved) = 1;
  game_save(mask_chooser::StoreName(u"\\tempsave.sav"));
  Global(kGlobal_checkpoint_saved) = 0;
  SetOnAll(obj_player_parent, kSlot_persistent, kept);
  Global(kGlobal_menu_flag_656) = 0;
}

void obj_menu_controller_137_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1 && !mask_chooser::PadControls(self, other))
    return;
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (wait > 0)
    wait -= 1;
  if (mask_chooser::ReboundKeyPressed(kGlobal_key_up))
    event_perform(self, other, eGMLEvent_KeyPress, mask_chooser::kKeyW);
  if (mask_chooser::ReboundKeyPressed(kGlobal_key_down))
    event_perform(self, other, eGMLEvent_KeyPress, mask_chooser::kKeyS);
}

void obj_menu_controller_137_key_press_w(GMLObjectInstance *self, GMLObjectInstance *) {
  mask_chooser::Move(self, -1);
}

void obj_menu_controller_137_key_press_s(GMLObjectInstance *self, GMLObjectInstance *) {
  mask_chooser::Move(self, +1);
}

void obj_menu_controller_137_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!(Global(kGlobal_gamepad_mode) == 1))
    scr_select_mask(self, other);
}

} // namespace gml
