#pragma once

namespace gml {

class GMLObjectInstance;

// Steers an unarmed enemy to a floor weapon it can see and arms it there. Not built yet: calls its stub.
void scr_enemy_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other);
// The same for the group of obj_enemy_parent_347 (re-armed as a 347 or a 349). Not built yet: calls its stub.
void scr_enemy_seek_weapon_b(GMLObjectInstance* self, GMLObjectInstance* other);
// The same for obj_boss_298. Not built yet: calls its stub.
void scr_boss_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
