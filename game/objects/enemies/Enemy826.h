#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_826 (object 826): the body of an enemy that obj_enemy_649 or a scene felled. A member of the enemy
// family without AI: it plays its falling frames and lies still; a player's bullet kills it through the family's
// collision (no spare hit). Drawn by shared_draw_with_small_shadow.

// Still frames, no rounds, state 0, no path (-124, a plain number), no spare hit.
void obj_enemy_826_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Frames forward by 0.15 a step until frame 5.
void obj_enemy_826_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
