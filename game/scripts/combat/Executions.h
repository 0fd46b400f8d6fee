#pragma once

namespace gml {

class GMLObjectInstance;

// Finishes a knocked-down enemy that the player stands over. Not built yet: calls its stub.
void scr_player_execute_downed_enemy(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
