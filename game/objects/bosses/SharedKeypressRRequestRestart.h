#pragma once

namespace gml {

class GMLObjectInstance;

// Key press R of the encounters and the tutorial instructor: with no player-family instance left (the player is
// dead), obj_level_controller.menu_locked := 1 (every controller, children included), and the level controller
// fades out and reloads the checkpoint. While a player lives the key does nothing here.
void shared_keypress_r_request_restart(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
