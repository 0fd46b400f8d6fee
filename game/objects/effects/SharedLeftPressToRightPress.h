#pragma once

namespace gml {

class GMLObjectInstance;

// A global left press does what the object's own global right press does: that event (mouse 54) is performed for
// self with the self and other received, or nothing when the object has none.
void shared_left_press_to_right_press(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
