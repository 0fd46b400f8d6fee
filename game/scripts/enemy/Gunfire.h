#pragma once

namespace gml {

class GMLObjectInstance;

// An armed enemy's gunfire. Not built yet: calls its stub.
// Counts the gun's interval (delay_timer) down and, when it has run out and rounds are left (ammo), fires along
// direction and spends a round.
void scr_enemy_shoot(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
