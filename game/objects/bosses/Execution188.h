#pragma once

namespace gml {

class GMLObjectInstance;

// obj_execution_188, an execution of boss 183 driven by clicks (only rooms place one): each global left press,
// once the last strike has faded and the body has caught up, moves the body (sprite 382) one stage on (0, 4, 8,
// 10) with a strike frame (sprite 381), sounds and gore; at stage 10 with the strike faded it leaves the corpse
// (sprite 383) and a decal, makes the player, opens the doors and sets the level running.

void obj_execution_188_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_188_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_188_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_188_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
