#pragma once

namespace gml {

class GMLObjectInstance;

// The steps of the group of obj_enemy_parent_347 and its twins 30 and 28, three families with their differences
// as data: the gunmen 347, 348, 30 (the base enemy's step without its room-edge bounce), the patrols 346, 28 and
// the melee fighters 349, 350 (which kill a player they touch while engaged).

void obj_enemy_parent_347_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_348_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_30_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_346_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_28_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_349_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_350_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
