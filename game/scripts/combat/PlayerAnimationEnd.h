#pragma once

namespace gml {

class GMLObjectInstance;

// What a player-family instance shows when its animation has ended. Least form until it is built: calls its stub.
void scr_player_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
