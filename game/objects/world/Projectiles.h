#pragma once

namespace gml {

class GMLObjectInstance;

// The projectiles. obj_player_bullet (object 8) and obj_enemy_bullet (object 25) fly as their shooter set them,
// flickering between white and yellow, until a wall, a door, a solid target or a victim ends them or they leave
// the room (shared_destroy_self); their impacts are in ProjectileImpacts. obj_player_projectile_848 (object 848)
// flies a random 70 to 97 px, dropping gore now and then, kills every enemy it touches by itself and ends in a
// floor decal and gore. Their creators set direction and speed (and the bullets' image_angle).

// image_speed 0.5, the tint, the flags the enemies' hit reads, the shot's origin in copy_x/copy_y.
void obj_player_bullet_create(GMLObjectInstance* self, GMLObjectInstance* other);
// image_speed 0.5 and the tint.
void obj_enemy_bullet_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The step of both bullets: a new tint.
void shared_step_bullet_flicker(GMLObjectInstance* self, GMLObjectInstance* other);

// Aqua, a still even frame 0 to 8, a travel budget of 70 + random(27).
void obj_player_projectile_848_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Spends the budget by the speed (the decal and four gore when it runs out), and one step in six drops gore.
// At speed 0 it never runs out; leaving the room does not end it.
void obj_player_projectile_848_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Walls and windows alike: gone, leaving the decal and four gore.
void obj_player_projectile_848_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other);
// The enemy touched dies on the spot: a corpse of sprite 1298 sliding along the projectile's direction, the kill
// sound, its weapon thrown unless it held none, five gore; then the projectile is gone. No score, and the enemy's
// own death handling does not run.
void obj_player_projectile_848_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
