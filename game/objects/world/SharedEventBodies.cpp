#include "game/objects/world/SharedEventBodies.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void shared_create_slow_animation(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.2;
}

} // namespace gml
