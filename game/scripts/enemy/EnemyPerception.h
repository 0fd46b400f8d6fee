#pragma once

namespace gml {

class GMLObjectInstance;

// How enemies notice the player. Not built yet: calls its stub.
// A shot's noise: the enemies within hearing of the first player-family instance that are not busy walk toward it.
void scr_alert_enemies_to_noise(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
