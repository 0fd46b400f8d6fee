#pragma once

namespace gml {

class GMLObjectInstance;

// The light show: 499 owns a grey layer of the view's size on which, every step, it draws the beams of every 500
// and the spots of every 501 (subtractively); the level controller lays the layer over the picture. 498 tilts the
// first view by 5 degrees and is a glowing tile drawn through draw_glow_tiles.

// 498: the glow seeds, its animation, the 5-degree tilt (lasting the room) and a random phase.
void obj_set_piece_part_498_create(GMLObjectInstance* self, GMLObjectInstance* other);

// 499: steady 200 steps, then strobing 260 and steady 60 by turns (alarm 0); while strobing the show is on every
// other step. The surface lives from the create to the room's end and is made again at a room start, and at a
// step, when it was lost.
void obj_set_piece_part_499_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_499_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_499_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_499_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_499_room_end(GMLObjectInstance* self, GMLObjectInstance* other);

// 500: a rotating light sending four beams 90 degrees apart (turned by 499's step); its sprite turns with it.
void obj_set_piece_part_500_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_500_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// 501: a lamp that stays where it was made and turns toward its spot, which wanders inside the rectangle of its
// creation code (room_amount_372 to 375) with a new colour every step.
void obj_set_piece_part_501_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_501_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_501_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
