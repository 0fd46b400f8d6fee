#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_level_controller (object 1), the controller of a level room; its children 69, 98 and 311 inherit what they
// do not define. It fades the level in, and on request (menu_locked 1, written by other objects) fades it out and
// restarts the game (menu_flag_185), changes to target_room (menu_room_151, with the music when menu_flag_168) or
// reloads the checkpoint "\tempsave.sav"; it pauses on Esc, repairs the state after a checkpoint reload, runs the
// level-clear check and shakes the view. Its draw, the heads-up display, is in LevelControllerHud.h.

// The resets, the first cursor position, the level title and the effect drawer 874.
void obj_level_controller_create(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// The pad's restart and pause, the one-off sound, the restart key, the mask choice, the checkpoint fix-ups, the
// level-clear check, the debug restart, the fade with its exit, the shake.
void obj_level_controller_step(GMLObjectInstance *self,
                               GMLObjectInstance *other);
// The mask bonuses, the statistics file, the room kept persistent, and on a real start (not a return from the
// pause room) the motion grid and the checkpoint.
void obj_level_controller_room_start(GMLObjectInstance *self,
                                     GMLObjectInstance *other);
// Keyboard mode, no living player: the achievement progress saved and a checkpoint reload requested.
void obj_level_controller_key_press_r(GMLObjectInstance *self,
                                      GMLObjectInstance *other);
// The pause, only while running (not locked, slide_progress exactly 180).
void obj_level_controller_key_press_escape(GMLObjectInstance *self,
                                           GMLObjectInstance *other);
// Declared without actions: they return at once.
void obj_level_controller_key_press_1(GMLObjectInstance *self,
                                      GMLObjectInstance *other);
void obj_level_controller_global_left_press(GMLObjectInstance *self,
                                            GMLObjectInstance *other);

// The level title the create shows: by global.level_room while a mask chooser (137) is in the room, then by the
// room itself while the character 589 is in it; a later match overwrites an earlier one.
struct ControllerTitleRow {
  const GMLVarHandle *room;
  int32_t text;
};
std::span<const ControllerTitleRow> ControllerTitleRows();
std::span<const ControllerTitleRow> Variant589TitleRows();

} // namespace gml
