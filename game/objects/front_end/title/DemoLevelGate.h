#pragma once

namespace gml {

class GMLObjectInstance;

// The demo level's first instance: its create puts the random generator back to its start state, so the level
// plays the same whatever the screens before it drew (how many frames they ran depends on when loading ended).
void obj_demo_level_gate_create(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
