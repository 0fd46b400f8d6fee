#pragma once

namespace gml {

class GMLObjectInstance;

// The debug player (obj_player_debug), which stands in for the player characters while global.debug_player is 1:
// it stands still, draws like a player with two aim markers, dies of enemy bullets like character 67, and has
// three test keys: B makes gore at the mouse, Ctrl a player bullet at every door, Enter ends a level with no enemy
// left.

void obj_player_debug_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Empty: nothing of its own moves, turns or animates it.
void obj_player_debug_step(GMLObjectInstance* self, GMLObjectInstance* other);
// View 0 centred on it, rolled by one degree (a carried-over one too).
void obj_player_debug_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_debug_key_press_b(GMLObjectInstance* self, GMLObjectInstance* other);
// The host may never send Ctrl's press (it polls keys 27 to 96); the lookup still finds it.
void obj_player_debug_key_press_ctrl(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_debug_key_press_enter(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_debug_key_press_e(GMLObjectInstance* self, GMLObjectInstance* other);
// The glow, legs and body with their shadows, the weapon of sprite 162, and the markers 32 and 64 px along facing,
// upright on the rolled screen.
void obj_player_debug_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
