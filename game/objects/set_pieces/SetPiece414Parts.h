#pragma once

namespace gml {

class GMLObjectInstance;

// What the trap obj_set_piece_414 flings or leaves behind: the placed parts 417 and 418 that fly until they stand
// in a solid, the remains 419 and the obstacle's replacement 423 that run to their last frame, the spinning floor
// debris 422 that stamps itself into the decal surface, and the killed player's body 424. The decor 429 draws one
// fixed frame.

// 417: animated at 0.1, friction 0.1, tilted to -45.
void obj_set_piece_part_417_create(GMLObjectInstance* self, GMLObjectInstance* other);
// 417 and 418: inside a solid it stops, leaving one gore decal 16 if it was moving.
void obj_set_piece_part_417_step(GMLObjectInstance* self, GMLObjectInstance* other);
// One frame a step up to frame 4.
void obj_set_piece_part_419_step(GMLObjectInstance* self, GMLObjectInstance* other);
// One frame a step up to frame 8.
void obj_set_piece_part_423_step(GMLObjectInstance* self, GMLObjectInstance* other);
// A random frame of eight, spin sign -1, 0 or 1, a random angle, friction 0.1.
void obj_floor_decal_422_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Turns by sign x speed x 2; at rest, stamped into the decal surface with its shadow while that surface exists.
void obj_floor_decal_422_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Friction 0.1, not yet at rest. The dead body's own create is not run: a blast death counts no "Deaths".
void obj_player_dead_424_create(GMLObjectInstance* self, GMLObjectInstance* other);
// At its first rest, one gore decal 16 where it lies.
void obj_player_dead_424_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Frame 1 of sprite 764 whatever its own sprite, with its own scales, angle, blend and alpha.
void obj_decor_429_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
