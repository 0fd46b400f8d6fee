#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_level_controller_311 (object 311), a level controller whose own draw shows only the aiming cursor: the
// intensity screen 312 runs the rest of the overlay (bars, dialogue panel, the fade with its action, the title
// card) on every instance, and without a 312 no fade ever runs. It keeps the state that overlay works on, the
// pads' and Esc's pause and the level's room start. Its R is empty; what it does not define falls back to object 1.

// Initial state (the slow fade-in always); in room 90 the progress saved with the title card; the cursor from
// the mouse; the input latches cleared.
void obj_level_controller_311_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The pad's pause, the debug reload request, and after a restored checkpoint every 312's intensity 0.
void obj_level_controller_311_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The room kept persistent, the motion grid, the player made in eight level rooms; global.pause_resume is left.
void obj_level_controller_311_room_start(GMLObjectInstance *self, GMLObjectInstance *other);
// The aiming point (never snapped to the lock) and, without a dialogue box, the cursor: red on a live lock.
void obj_level_controller_311_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// The pause, only unlocked at exactly 180.
void obj_level_controller_311_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *other);

// The rooms where the room start makes character 67 when no player is there.
std::span<const GMLVarHandle *const> CursorOnlyPlayerRooms();

} // namespace gml
