#pragma once

namespace gml {

class GMLObjectInstance;

// The projectile an enemy throws at the player (796). While it flies, touching any player-family member kills
// every one of them; a wall stops it against itself, and a stopped projectile does nothing more.
void obj_enemy_projectile_796_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Its collision with obj_wall_3 and obj_wall_4 (other is the wall).
void obj_enemy_projectile_796_collision_wall(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
