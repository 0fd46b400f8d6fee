#pragma once

namespace gml {

class GMLObjectInstance;

// Steers an unarmed enemy to a floor weapon it can see and arms it there. Not built yet: calls its stub.
void scr_enemy_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
