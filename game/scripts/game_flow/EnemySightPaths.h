#pragma once

#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The sight test of enemy 240, the path to where the player was last seen, and the disarmable player sprites.

// Every 30 steps: a player within 220 px in plain sight starts the chase (state 1); one behind a wall gets self a
// path for its state (1: to the player, 2: to where it was last seen) and calms it (state 0).
void scr_enemy_spot_player_b(GMLObjectInstance* self, GMLObjectInstance* other);
// A path on the motion grid to within 8 px of where the player was last seen, at speed 2; without one, the
// direction snapped to a multiple of 10 degrees.
void scr_enemy_path_to_last_seen(GMLObjectInstance* self, GMLObjectInstance* other);
// 1 when the player sprite shows a weapon that boss 193 takes away, else 0.
GMLVarHandle scr_player_sprite_disarmable(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& sprite);

// The disarmable sprites, in their order.
std::span<const GMLVarHandle* const> DisarmableSprites();

} // namespace gml
