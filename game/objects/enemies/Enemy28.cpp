/*
 * Runs the create of 346 first, then copies the heading as that create leaves it and zeroes
 * enemy_amount_70.
 */
#include "game/objects/enemies/Enemy28.h"

#include "game/objects/enemies/EnemyGroup347.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void obj_enemy_28_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    obj_enemy_346_create(self, other);
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    Var(self, kSlot_enemy_amount_70) = 0;
}

} // namespace gml
