#pragma once

namespace gml {

class GMLObjectInstance;

// obj_scene_215, the person of the boss level taken along after the boss's execution. It stays inert until it is
// drawn while an obj_execution_195 exists; it holds while one exists, waits 180 steps, then talks once the player
// comes near (conversation 2 from the corner x < 128, y > 456 at any distance, else 3 within 64 px) with the player
// under scene control. After the talk the player takes it along by facing it and giving the interaction input: the
// player shows sprite 446 and drops its weapon, the notice marker 542 appears, the doors open for good,
// global.execution_mode becomes 1 and the person is gone.

void obj_scene_215_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_215_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Activation, the person with a shadow pass at its own place, the prompt after the talk.
void obj_scene_215_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
