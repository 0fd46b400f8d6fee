#pragma once

namespace gml {

class GMLObjectInstance;

// The player's attack with what its walking sprite holds: a swing, a gunshot or the throw. Least form until the
// attack is built: calls its stub.
void scr_player_attack(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
