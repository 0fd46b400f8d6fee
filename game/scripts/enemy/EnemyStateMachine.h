#pragma once

namespace gml {

class GMLObjectInstance;

// The per-step AI of an enemy of the base family: the unarmed enemy's bounce and weapon search, or the state
// script of ai_state with the player's position. Not built yet: calls its stub.
void scr_enemy_ai_parent(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
