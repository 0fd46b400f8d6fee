#pragma once

namespace gml {

class GMLObjectInstance;

// How enemies notice the player. Not built yet: calls its stub.
// A shot's noise: the enemies within hearing of the first player-family instance that are not busy walk toward it.
void scr_alert_enemies_to_noise(GMLObjectInstance* self, GMLObjectInstance* other);
// The look of an enemy: counts alert_timer down and, when it looks, sets ai_state to 1 (the player in sight), 2
// (seen through a window: the player's position in enemy_value_264 and enemy_value_265) or 0. Not built yet: calls
// its stub.
void scr_enemy_spot_player(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
