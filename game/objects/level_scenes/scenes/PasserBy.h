#pragma once

namespace gml {

class GMLObjectInstance;

// The passer-by 653: once global.interaction_state is 1 and the player has walked past it (the player's x beyond
// its own), it starts conversation 1 and moves the state to 2; it lifts its frame to 5 while that conversation's box
// is open and lowers it to 0 otherwise, keeping the player's talk indicator on afterwards. Its create is
// shared_create_stop_animation, its draw shared_draw_self.
void obj_npc_653_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
