#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_28, the patrolling twin of 346 in the base family: 346's create, and the placed heading kept as its
// wander heading (its alarm is never armed, so nothing turns it but its AI).
void obj_enemy_28_create(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
