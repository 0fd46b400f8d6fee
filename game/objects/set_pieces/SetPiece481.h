#pragma once

namespace gml {

class GMLObjectInstance;

// obj_set_piece_481, the arriving attacker: made above the room by its trigger 495, it takes the level controller
// over (69), starts its music and saves the checkpoint at its entry; it drives down (its collisions break doors and
// windows), brakes to a stand, opens, shoots at the player in the band 384 < y < 448, throws burning parts and sends
// five enemies in two waves; with the field clear it hands the player over (67) and sends out the walking person
// 491. It stays as a solid obstacle marked in the motion grid.

// The trigger: with the level active and the player family above y 288, it goes and the set piece comes.
void obj_set_piece_part_495_step(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_set_piece_481_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_481_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The body, the swinging layer (opening 3 degrees a draw) and the aiming layer (turning toward the player).
void obj_set_piece_481_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
