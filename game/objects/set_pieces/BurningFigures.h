#pragma once

namespace gml {

class GMLObjectInstance;

// The part that set piece 481 throws toward the player (obj_set_piece_part_489) and what its fire makes of those it
// burns: the burning figure obj_set_piece_part_490 that runs about at random for 200 steps trailing flames, and the
// remains obj_set_piece_part_494 it leaves.

// Spinning at random, animated at 0.25, slowed by friction 0.1, nothing travelled yet.
void obj_set_piece_part_489_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Away from the set piece, blocked, slowed to 3 or past its throw distance: a fire 486 one step back, the sounds.
void obj_set_piece_part_489_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Speed 2 in a random direction and turn rate, 200 steps to live, 30 flames, sound 56.
void obj_set_piece_part_490_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Lies down as remains 494 turned along its course.
void obj_set_piece_part_490_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Now and then a new turn rate; bounces off walls and windows; turns; one flame a step.
void obj_set_piece_part_490_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The flame sprite 857 under its own, each with a small shadow, rotated by its course.
void obj_set_piece_part_490_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The frame by 0.15 a step to just past 10, then held.
void obj_set_piece_part_494_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
