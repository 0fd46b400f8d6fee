#pragma once

namespace gml {

class GMLObjectInstance;

// The demo's way into its level from the title room, before a title menu leads there: Enter, or pad 0's A
// button, runs the start-up controller's create on the gate (the settings, keys, surfaces and statistics a level
// reads), puts the random generator back to its start state and goes to the next room in the room order.
void obj_demo_level_gate_step(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_demo_level_gate_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
