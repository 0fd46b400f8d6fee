#pragma once

namespace gml {

class GMLObjectInstance;

// The gunfire hits of the player character variants (67 and the debug player): the player's enemy-bullet hit
// without its screen shake, and a fatal one leaves only the dead body (sprite 49 for several bullets at once,
// else 124, frame 1 to 4), flying along the shot.
void shared_player_variant_collision_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// Character 67 hit by a player bullet: only in room 110, the same hit with the player bullet as the trigger (the
// enemy bullets touching the character are the ones counted), and a dead body of sprite 124 at frame 4.
void obj_player_variant_67_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
