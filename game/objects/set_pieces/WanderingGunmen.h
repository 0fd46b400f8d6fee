#pragma once

namespace gml {

class GMLObjectInstance;

// The wandering gunmen 465 and its child 671 (the same enemy without the strolling), drawn as a body over a legs
// sprite: they stroll (465) or stand, look for the player every 31 steps, and on sight drop what they hold (item
// 466 from sprite 808, 467 from 809), stop in the shooting sprite, turn toward the player and fire while in sight.
// The small enemy family's bullet hit routine kills them into a corpse and their gun.

// Heading, walk or stand, the next strolling decision in 100 to 400 steps, 30 rounds, the first sight test in the
// 11th step and the first shot 12 steps after the switch.
void obj_enemy_parent_465_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The same without heading, walk or alarm: it stands as placed.
void obj_enemy_671_create(GMLObjectInstance* self, GMLObjectInstance* other);
// A strolling gunman decides again: walk or stand, a new heading, the next decision. Only while walking.
void obj_enemy_parent_465_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// 671 never decides.
void obj_enemy_671_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// The bounce off walls, doors and windows 4 steps ahead, then the sight test and the switch while walking, or the
// aim and the shot while shooting. 465 has the level controller play the shot; 671 plays it itself.
void obj_enemy_parent_465_step(GMLObjectInstance* self, GMLObjectInstance* other);
// As 465's, with the vertical bounce tested one step ahead.
void obj_enemy_671_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Legs (at twice the body's frame) and body, each with a shadow, rotated by the heading.
void obj_enemy_parent_465_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The dropped items 466 and 467: they slide (spinning on a coin), land after 15 steps with a sound and animate by
// hand to their last frame (3 or 7), lighter the faster they slide.
void obj_enemy_part_466_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_part_466_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_part_467_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_part_466_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_part_467_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
