#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_variant_67 (object 67), the character that the player steers through the talking scenes, under
// obj_player_parent. Scene objects hand the player over to it after its create has run.

// Every obj_player first takes the transition of its animation's end (the new character as other); the start
// values; with global.debug_player 1 an obj_player_debug takes its place (the create still finishes on the
// doomed instance); alarm 0 at 18. In room 109 the player has no control yet; in room 166 the mask is worn.
void obj_player_variant_67_create(GMLObjectInstance* self, GMLObjectInstance* other);

// The step: nothing while the body shows sprite 715; the walk into room 109, the pad's interaction button, the
// prompt at the cursor, then one camera (aim, dialogue or free), the walk-out or the player's movement, and the
// strikes.
void obj_player_variant_67_step(GMLObjectInstance* self, GMLObjectInstance* other);

// A character carried over from the last room restores its view and keeps persistent 36 more steps; any other
// is centred in the view with a roll of 1 degree. The mask is taken off, except in room 166.
void obj_player_variant_67_room_start(GMLObjectInstance* self, GMLObjectInstance* other);

// W, S, D and A held: nothing (the movement reads the keys itself).
void obj_player_variant_67_keyboard_w(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_67_keyboard_s(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_67_keyboard_d(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_67_keyboard_a(GMLObjectInstance* self, GMLObjectInstance* other);

// The interaction button (the left press does the same): unless the pad is in use or a dialogue box is open, it
// picks up every mask effect when one is in reach, else talks to a person ahead and operates a scene object
// ahead (both can happen in one press).
void obj_player_variant_67_global_right_press(GMLObjectInstance* self, GMLObjectInstance* other);

// The glow, the legs and the body with their shadows, the weapon overlay of sprite 162 and the mask; nothing
// while persistent. Counts the delay timer and the attack cooldown down.
void obj_player_variant_67_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
