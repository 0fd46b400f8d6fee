#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_162 (object 162), the bleeding melee enemy: a shot only wounds it and it bleeds out in its step
// (EnemyBleeding); it kills the player with a blow during its attack, glows and walks on a lower-body layer. Its room
// start is shared_room_start_clear_ammo.

// The walking AI's start, a random frame at walking speed 1, a new empty path, the start values, 120 blood.
void obj_enemy_162_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Collapsing: only a path ended. Otherwise, with the window group solid: the bleed-out; then the attack pause, its
// motion (a path, or out of a solid), the AI, and the blow on the step an attack starts at a player 16 px ahead.
void obj_enemy_162_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Shot by the player's bullet: wounded, never killed (EnemyWoundingShot).
void obj_enemy_162_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// A finished collapse leaves its corpse; a finished attack walks on at rest with image_yscale mirrored, so the next
// blow comes from the other side; a standing sprite turns walking.
void obj_enemy_162_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The glow, the lower body (not while collapsing or standing) and the body, each with a drop shadow.
void obj_enemy_162_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
