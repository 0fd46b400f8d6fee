#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_361, the patrolling enemy: no parent (no test of the enemy family counts it). It walks back and forth
// along a line, turning on the spot where it is blocked, until the player enters the region y < 192, x > 488;
// then it stops for good, turns toward the player, and holds conversation 1 with the player under scene control
// and the controllers swapped for 69; 30 steps after the talk (counted only while the player is in the region) it
// gives the player back and renews the controller around a view that stays put. It never attacks. After the talk
// one bullet ends it, and a blow (the player in sprite 641 or 133 with the point 12 px ahead meeting it) ends it in
// any state; either way it bleeds and turns into obj_scene_364. Its draw and room start are 354's.

void obj_enemy_361_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The region, the patrol or the engaged turn and talk, then the blow test.
void obj_enemy_361_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Only after the talk: the bullets touching it counted at its own scale, the shot's blood, 364 in sprite 662.
void obj_enemy_361_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// The dying sprite 653 leaves corpse 655.
void obj_enemy_361_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
