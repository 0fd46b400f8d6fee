#pragma once

namespace gml {

class GMLObjectInstance;

// The melee enemies obj_enemy_37 (a walker that patrols, bounces at the room edges and frees itself from solids)
// and obj_enemy_40 (standing at its post with a random heading), children of obj_enemy_parent. Alerted (state 1)
// they kill a player they touch, 8 px ahead or under them, and stop; their AI scripts start the swings. Their
// room start is shared_room_start_melee_sprite, their draw shared_enemy_draw_steady_standing.

// Their AI start state, then the start values of the enemy types' creates with no swing delay: 37 walks at speed
// 1 along its placed heading, 40 stands facing a random way.
void obj_enemy_37_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_40_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The melee step of 349 and 350 with the unarmed sprite 34, their own AI scripts and the killer stopping: 37
// tests the touch after its AI, 40 before it.
void obj_enemy_37_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_40_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Animation end of both: a finished swing returns to the walking sprite at rest, mirrored for the next one
// (shared_animation_end_melee_swing); then a standing sprite gives way to its walking one at rest.
void shared_animation_end_melee_swing_to_walk(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
