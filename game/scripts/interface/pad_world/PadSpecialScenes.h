#pragma once

namespace gml {

class GMLObjectInstance;

// The gamepad side of the scenes played with their own controls, each called from the scene's step in gamepad
// mode.

// The vehicle (obj_player_variant_310): the left stick or the d-pad pushes it along the turned view, it coasts to
// a stop, its speed is capped around a wobble, and the load it builds up stalls it at 1.25.
void scr_pad_movement_variant_310(GMLObjectInstance* self, GMLObjectInstance* other);

// The climber (obj_scene_326) moves up and down between its sprite's heights; at the foot (y 528) the pick-up
// button hands over to obj_scene_325.
void scr_pad_move_scene_326(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_leave_scene_326(GMLObjectInstance* self, GMLObjectInstance* other);

// The drag-and-drop puzzle (obj_drag_drop_game): a grab press drops a held piece or takes the last piece under the
// pad cursor; the release hands the held piece to its own step; B asks to leave. global.execution_mode is their
// scratch: -12323 when no piece was found, 1 when one was held, or the id of the piece taken.
void scr_pad_drag_grab(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_drag_release(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_drag_quit(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
