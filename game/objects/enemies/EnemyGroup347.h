#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_parent_347 (object 347), a child of obj_enemy_parent, heads a group with its own sprite set: the
// gunmen 347 (wanders like the base enemy), 346 (patrols) and 348 (guards its post), and the melee fighters 349
// (patrols) and 350 (guards). Here: the creates, alarms, room starts and animation ends of the group; two bodies
// also serve obj_enemy_30 (and the turn obj_enemy_236).

// The base enemy's create without its room-131 facing and flag defaults: a random frame, heading and pace, the
// wander alarm, the spare hit, the sight countdown and the start values.
void obj_enemy_parent_347_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The walking patrol (obj_enemy_28_create adds to it): speed 1 along the placed heading, home at the start.
void obj_enemy_346_create(GMLObjectInstance* self, GMLObjectInstance* other);
// As 346's, without enemy_amount_70.
void obj_enemy_349_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Standing at its post facing a random way, home at the start.
void obj_enemy_350_create(GMLObjectInstance* self, GMLObjectInstance* other);
// 348 and 30: standing at their post with a random heading; the turn alarm armed for 120 to 239 steps.
void shared_create_enemy_standing(GMLObjectInstance* self, GMLObjectInstance* other);

// Alarm 0 of 347 (inherited by 346, 349, 350): a busy enemy (on a path, standing, in state 1 or 2) is polled again
// in 5 steps; any other wanders anew for 60 to 119 steps (half of them stand, on frame 0).
void obj_enemy_parent_347_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Alarm 0 of 348, 30 and 236: unless on a path or in state 1 (polled in 5 steps), the collision shape turns to a
// random right angle for the next 120 to 239 steps.
void shared_alarm0_enemy_turn(GMLObjectInstance* self, GMLObjectInstance* other);

// Room start of 347 and 348: sprite 625 carries the 24-round or the 6-round gun (sprite 647) at even odds; the
// rounds follow the gun, a third more (rounded up) under mask 10.
void obj_enemy_parent_347_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// Room start of 346: 24 rounds with sprite 625; no other gun, no bonus.
void obj_enemy_346_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// Room start of the melee fighters 349 and 350: no rounds.
void shared_room_start_clear_ammo(GMLObjectInstance* self, GMLObjectInstance* other);

// Animation end of 349 and 350: a finished swing (sprite 649) stops on the walking sprite 626 with image_yscale
// flipped, so the next swing comes from the other side; a standing sprite turns walking.
void obj_enemy_349_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_350_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
