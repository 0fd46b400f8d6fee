#pragma once

namespace gml {

class GMLObjectInstance;

// obj_set_piece_530, the fighter: when the player walks up past y 476 it takes the player over (67), walks it up to
// y 240 and shuts the doors; after conversation 0 it releases its enemies 550 one at a time, waits for the field to
// clear, talks again (conversation 1), fights the player with two guns and then one (phase 4, SetPiece530Gunfight),
// talks a last time (conversation 3), dies with a burst of gore and a last shot, drops a pickup, gives the player
// back and leaves a marker with its last frame. The parts 531 and 532 only scatter the scene parts 568.

void obj_set_piece_530_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_530_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_530_step(GMLObjectInstance* self, GMLObjectInstance* other);

// 531 and 532: up to 3 within 32 px, up to 7 within 96 px (the bound drawn anew before each pass).
void obj_set_piece_part_531_create(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
