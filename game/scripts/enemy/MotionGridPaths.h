#pragma once

namespace gml {

class GMLObjectInstance;

// The enemies' paths on the room's motion grid. Not built yet: calls its stub.
// Sends self along a path toward the player.
void scr_enemy_path_to_player(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
