#pragma once

namespace gml {

class GMLObjectInstance;

// The deaths by the player's bullet (other) of the armed wanderer 234 and the animal 235: the base enemy's hit
// (pellet count, blood) with their own bookkeeping: no mask-15 reset, no captions, flash or combo counter, corpse
// frames 1 to 4. A hit kills when more than one pellet hit, on a coin, or once the spare hit is used up.

// A shot through glass first alerts every enemy of the family that sees the 234 (state 2 at the glass point; 0
// for the unarmed). The kill is worth (100 + 20 a pellet + 80, 40 unarmed) x the multiplier; the corpse and, when
// armed, the weapon with its rounds.
void obj_enemy_234_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// Worth 100 + 20 a pellet + 200 x the multiplier; the corpse sprite 131, frame 3 after several pellets.
void obj_enemy_235_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
