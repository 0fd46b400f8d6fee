/*
 * Swaps a finished arrival animation for the real enemy at the same spot.
 */
#include "game/objects/bosses/Spawner550.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void obj_enemy_550_spawn_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_enemy_550.ToObject());
    // Guards the angle write against a failed creation. Scaling by 0.1 before rounding snaps to
    // tens: 347 becomes 34.7, then 35, then 350.
    if (GMLObjectInstance* enemy = made.ToInstance())
        Var(enemy, kSlot_image_angle) = round(Var(self, kSlot_image_angle).ToReal() * 0.1) * 10;
    instance_destroy(self);
}

} // namespace gml
