#pragma once

namespace gml {

class GMLObjectInstance;

// obj_execution_834: the execution that plays by itself in a scripted scene. Its frame runs up 0.2 a step through
// four strikes; from frame 33 the player is back (made again whenever none exists) and slides away from the body;
// at 37 the survivor 835 takes over. No reward and no corpse.

void obj_execution_834_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_834_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The shared execution draw, the worn mask only before frame 33 (from then on the returned player wears it).
void obj_execution_834_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The enemy-bullet hit of the scene executions 562 and 834 (self), by the bullet (other): no shake, a single
// bullet kills only on the coin or once hit_timer ran out, and no weapon falls.
void obj_execution_562_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
