#pragma once

namespace gml {

class GMLObjectInstance;

// The key press Enter of the player variants: found and called by the event lookup, it does nothing.
void shared_empty_key_press_enter(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
