#pragma once

namespace gml {

class GMLObjectInstance;

// obj_level_controller_98 (object 98), the level controller of rooms that restart themselves instead of reloading
// a checkpoint. A mouse-only cursor, the room marked cleared in global.level_active once no enemy is left, Enter
// to the next room once cleared, R to restart the room, Esc to the title; the fade and its exit run in the draw,
// once per drawn view. What it does not define falls back to object 1 (and Shift+E to object 175).

// The resets, the combo globals cleared, the first cursor from the mouse, global.level_active 0.
void obj_level_controller_98_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The cleared mark (no enemy, execution 53 or knocked-down enemy left) and the debug restart.
void obj_level_controller_98_step(GMLObjectInstance *self, GMLObjectInstance *other);
// loop_index 0 and the motion grid, on every start.
void obj_level_controller_98_room_start(GMLObjectInstance *self, GMLObjectInstance *other);
// The cursor, the score display, the fade with its exit, the screen texture and the vignette.
void obj_level_controller_98_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// The way back to the title, even during a fade.
void obj_level_controller_98_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *other);
// The next room once the room is cleared, or while Shift reads as held.
void obj_level_controller_98_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
