#pragma once

namespace gml {

class GMLObjectInstance;

// What the two bullets do to the world, each a collision event with the bullet as self and the instance touched
// as other: walls stop them with a spray of sparks, glass lets them through with sparks (the player bullet notes
// where it first met glass), windows shatter into shards and let them through, doors take a push and end them,
// and obj_target_191 stops them while it is solid. The host runs the handler of the touched object or of its
// nearest ancestor that has one, so glass and windows reach the window handlers through obj_window_parent.

void obj_player_bullet_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other);
// A non-solid wall: the bullet first steps back by its own motion, then moves to contact with any instance.
void obj_enemy_bullet_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other);
// A solid player bullet advances one step's motion through glass first.
void obj_player_bullet_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other);
// As the player's, without the advance, the glass entry point and the "Windows" statistic.
void obj_enemy_bullet_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other);

// The door pushes: the flash, the bullet gone, and a door that is not solid and swings slower than 8 degrees a
// step turns by 0.2 x the bullet's motion along the row's axis (signed by the row); a swing above 3.5 then marks
// who set it in motion (door_state 1 the player side, 2 the enemy side).
void obj_player_bullet_collision_obj_door_420(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_bullet_collision_obj_door_31(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_bullet_collision_obj_door_173(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_bullet_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_bullet_collision_obj_door_31(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_bullet_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* other);

// Both bullets: a solid target stops the bullet at its face; a non-solid one lets it fly on untouched.
void shared_bullet_collision_obj_target_191(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
