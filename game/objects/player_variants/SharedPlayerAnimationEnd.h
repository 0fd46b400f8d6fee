#pragma once

namespace gml {

class GMLObjectInstance;

// The animation-end event that the player objects 0, 43, 67 and 694 share.
void shared_player_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
