#include "game/objects/player/ObjPlayerVariant160.h"

#include "game/tables/GameVariableSlots.h"

namespace gml {

void obj_player_variant_160_keypress_ctrl(GMLObjectInstance* self, GMLObjectInstance*)
{
    GMLVarHandle& flag = Var(self, kSlot_player_flag_233);
    flag = flag.ToBool() ? 0 : 1;
}

} // namespace gml
