#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_level_controller_69 (object 69), the level controller of the levels told in dialogue: object 1's cursor,
// pause and checkpoint, plus the dialogue panel, a title card, a slow fade-in, a flash signal that other objects
// start, and the end-of-fade action, all run in the draw once per drawn view (DialogueOverlay.h). No restart key
// nor pad restart: its R is empty. What it does not define falls back to object 1 (and Shift+E to object 175).

// Initial state; in the title rooms the progress saved, the title card and the slow fade-in; the cursor from the
// mouse; the caption of character 589's rooms; the effect drawer 874.
void obj_level_controller_69_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The pad's (empty) restart and its pause, the checkpoint-restore fix-ups, the checkpoint saved on request.
void obj_level_controller_69_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The room kept persistent, the pause flag cleared, the motion grid in room 131, the player made in nine rooms.
void obj_level_controller_69_room_start(GMLObjectInstance *self, GMLObjectInstance *other);
// The cursor, indicators, restart prompt, dialogue panel, caption, notice strips, status strip, the fade with its
// action, the title card, the signal flash and the screen texture.
void obj_level_controller_69_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// The pause, only while idle at exactly 180.
void obj_level_controller_69_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *other);

// The rooms whose create saves the progress, shows the title card and fades in slowly; room 109 fades in slowly
// without the rest.
std::span<const GMLVarHandle *const> DialogueTitleRooms();
// The rooms where the room start makes character 67 when no player is there.
std::span<const GMLVarHandle *const> DialoguePlayerRooms();
// Character 589's rooms and the captions of its levels.
struct DialogueCaptionRow {
  const GMLVarHandle *room;
  int32_t text;
};
std::span<const DialogueCaptionRow> DialogueCaptionRows();

// The pause both dialogue controllers share: only unlocked at exactly 180; the players made non-persistent, the
// room kept, the screenshot taken and loaded as the pause background, then room 68 (by room_goto when asked).
void PauseDialogueLevel(GMLObjectInstance *self, bool byRoomGoto);
// A restored checkpoint's floor repairs: the floor surfaces cleared, debris 156 made active and other debris made
// anew, the flag cleared, the floor rebuilt.
void RepairRestoredFloor(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
