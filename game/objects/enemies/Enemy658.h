#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_658 (object 658), the pop-up gunman: he stays down at his place and rises to shoot while he sees the
// player. No parent: he is no member of the enemy family. His room start and animation end are
// shared_empty_handler.

// Down (frame 5), not animating, 20 rounds, no spare hit.
void obj_enemy_658_create(GMLObjectInstance* self, GMLObjectInstance* other);
// With a view of the player he rises 0.25 a step facing `facing`, then turns toward the player by up to 10 degrees
// and fires every third step once his pause is over; without one he sinks back, his pause at 20.
void obj_enemy_658_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Fully up: the armed body (sprite 1124) and the gunman (sprite 43) shaken by his recoil; else his own sprite. Each
// with its shadow right under it.
void obj_enemy_658_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// Shot by the player's bullet (other) while up (frame 4 or less): the hit procedures with the sprite-aware glass
// alert, and a death award (B = 100 + 20 a pellet, K = 80 x speed factor), corpse and weapon.
void obj_enemy_658_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
