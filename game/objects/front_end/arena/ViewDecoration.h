#pragma once

namespace gml {

class GMLObjectInstance;

// obj_scene_part_568, a small decoration of the arena whose frame and angle follow view 0: 10 px of scrolling on
// either axis is one frame and 0.2 degrees, from its own random offset; at rest it still runs a frame every 20
// steps. It has no draw event of its own.

// The frame set by the step only; a random base angle, then a random frame offset below 1000.
void obj_scene_part_568_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_part_568_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
