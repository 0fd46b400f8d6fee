#pragma once

namespace gml {

class GMLObjectInstance;

// Character 310 (obj_player_variant_310): the player character of the swaying level. It walks relative to the rolled
// view, passes through doors, collapses when the sway gets too strong, and acts only through the global left press
// (the obstacle that ends its part of the level, the hidden letters). Its view follows it, its aim point or the
// speaker of a conversation, always rolled by the level's sway, and is shaken while it lies collapsed. A
// checkpoint of the whole game is written two steps after every creation.

void obj_player_variant_310_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The checkpoint: the state is written with global.checkpoint_saved 1 and the level controllers' fades at 0, then
// the running game gets both back.
void obj_player_variant_310_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_310_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// The collapse (sprite 570) played once: back to sprite 561 at rest.
void obj_player_variant_310_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// Found and called by the event lookup; they do nothing (the step moves the character).
void obj_player_variant_310_keyboard_w(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_310_keyboard_s(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_310_keyboard_d(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_310_keyboard_a(GMLObjectInstance* self, GMLObjectInstance* other);

// The step (PlayerVariant310Step.cpp): door passage, prompt, one of the three cameras, the shake, the walk-out of a
// carried-over character or the movement.
void obj_player_variant_310_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The roll of view 0 in this level: up to 20 x s degrees swinging with global.temp_angle, s the first
// obj_screen_312's screen_value_164 (0 without one).
double PlayerVariant310SwayAngle();

// The interaction (the global left press, and the pad's interaction script): at the obstacle standing at
// (32, 352) a player-family instance just right of it ends the family's part of the level (scenes 324 and 323 take
// its place; the obstacle shows sprite 575), and once used the obstacle only becomes active; touching one hidden
// letter (obj_scene_638) collects every one of the room.
void PlayerVariant310Interact(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_310_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
// The global right press of 171, 176, 310, 326, 329, 360, 405 and 406: the instance's own global left press event.
void shared_right_press_to_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
// Markers at the obstacle and at the usable doors, the glow, legs and body with their shadows, the body turned
// toward the cursor (or the pad's aim) while it shows sprite 561.
void obj_player_variant_310_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
