#pragma once

namespace gml {

class GMLObjectInstance;

// The enemies' paths on the room's motion grid. Not built yet: calls its stub.
// Builds the room's motion grid from its blocking objects (the grid the paths are found on).
void scr_build_motion_grid(GMLObjectInstance* self, GMLObjectInstance* other);
// Sends self along a path toward the player.
void scr_enemy_path_to_player(GMLObjectInstance* self, GMLObjectInstance* other);
// Sends self along a path back to its home point (target_x, target_y), ending the old path first.
void scr_enemy_path_to_target(GMLObjectInstance* self, GMLObjectInstance* other);
// Sends self fast along a path to a random free point near the player.
void scr_enemy_path_near_player_fast(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
