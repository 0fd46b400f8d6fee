#pragma once

namespace gml {

class GMLObjectInstance;

// obj_boss_part_184, the weapon boss 183 throws: it flies spinning and kills the player on contact (also where it
// lies); a door or a wall stops it stuck (level_flag_366 0), or a wall it overlaps under mask sprite 379 sends it
// bouncing to rest (level_flag_366 1, lying free).

void obj_boss_part_184_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_part_184_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Doors 31 and 173 (other): pointed up in the room's upper half, down in the lower, sunk 2 px in.
void obj_boss_part_184_collision_door(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_wall and its children 3 and 4 (other).
void obj_boss_part_184_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other);

// The draw of 184, 185 and 186: the sprite over a black half-transparent shadow 1 px right and down, itself white
// and opaque whatever the instance's blend and alpha.
void shared_draw_boss_part_with_shadow(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
