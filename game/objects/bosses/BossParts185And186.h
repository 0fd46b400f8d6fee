#pragma once

namespace gml {

class GMLObjectInstance;
struct DeathBurstRow;

// The gore of a blow, around the new body along its death_direction: 4 sprayed at 8 px, 2 + r(3) more, 3 chunks
// at 16 px.
extern const DeathBurstRow kDeathBurst183Blow;

// obj_boss_part_185, boss 183 tugging at its stuck weapon: a player striking (sprite 18) with the point 16 px ahead
// on it lands a blow: the first knocks it down as obj_boss_part_186, the last leaves it crawling as
// obj_boss_part_187; each sprays gore along the blow. Unstruck, the tugging's end frees the boss with its weapon.
// obj_boss_part_186 lies 100 steps, gets up in 20 and fights on as obj_boss_183 in phase 3.

void obj_boss_part_185_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_part_185_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_part_185_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_part_186_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_part_186_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
