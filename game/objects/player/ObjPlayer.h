#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player (object 0), the character that the player steers, child of obj_player_parent.

// Start values, the level start in room 131, the extra-hit allowance by mask, the debug swap, the mask offsets,
// the fallback to the saved position when made inside a wall, and the room's start facing.
void obj_player_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The per-frame checks (pad buttons, drip, wind-down, level clear, look key, prompt, countdown), the view, the
// frozen walk (which ends the step) and the walk.
void obj_player_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Glow, shadows, legs and body turned toward the aim point, the overlays and the mask; two timers run down.
void obj_player_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// Shift does what Ctrl does for the object that runs it.
void obj_player_keypress_shift(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_keypress_space(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_keypress_c(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_keypress_p(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_room_end(GMLObjectInstance* self, GMLObjectInstance* other);
// Away from the level progress marker the player leaves an obj_scene_341 facing its way and goes.
void obj_player_alarm2(GMLObjectInstance* self, GMLObjectInstance* other);

// The mouse buttons (ObjPlayerMouse.cpp). Left held attacks; in room 119 a press beside the obstacle at (480, 256)
// opens it instead (the player family drops its weapons and goes). Right held counts steps in weapon_flag and
// throws at the 21st; a release before 20 picks up. Left and right do nothing in pad mode.
void obj_player_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_mouse_global_right_released(GMLObjectInstance* self, GMLObjectInstance* other);
// The lock-on toggle over the player's targets (PlayerLockOnToggle); also in pad mode.
void obj_player_mouse_global_middle_pressed(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
