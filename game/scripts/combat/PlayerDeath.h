#pragma once

namespace gml {

class GMLObjectInstance;

// Every player-family instance dies, killed by the instance whose id global.attacker holds. Not built yet: calls
// its stub.
void scr_kill_player(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
