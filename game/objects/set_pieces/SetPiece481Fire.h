#pragma once

namespace gml {

class GMLObjectInstance;

// obj_set_piece_part_486, a fire on the floor where set piece 481's thrown part burst: an explosion first, then
// flickering flames until the set piece removes it. Enemies (not obj_enemy_162) and the player that touch it
// become burning figures 490. It throws out flame particles obj_effect_487, which the burning figures make too.

// Still (the draw runs the explosion), at a random angle; 30 particles.
void obj_set_piece_part_486_create(GMLObjectInstance* self, GMLObjectInstance* other);
// One particle in three steps, thrown out from up to 20 px about it.
void obj_set_piece_part_486_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The explosion to frame 8 at 0.3 per draw, then the scorch, two glows and three flame layers; once per view.
void obj_set_piece_part_486_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The enemy (other), unless an obj_enemy_162, becomes a burning figure heading along its direction.
void obj_set_piece_part_486_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);
// The player (other) becomes a burning figure heading along its facing.
void obj_set_piece_part_486_collision_obj_player(GMLObjectInstance* self, GMLObjectInstance* other);
// A random pace, size, angle and one of the particle sprites 847 to 849, whose frame count it keeps.
void obj_effect_487_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Yellows at random, the more the further its animation has run.
void obj_effect_487_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
