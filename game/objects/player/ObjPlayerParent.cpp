/*
 * Alarm 0 clears the persistent flag, ending the instance's carry-over between rooms.
 */
#include "game/objects/player/ObjPlayerParent.h"

#include "game/tables/GameVariableSlots.h"

namespace gml {

void obj_player_parent_alarm0(GMLObjectInstance* self, GMLObjectInstance*) { Var(self, kSlot_persistent) = 0; }

} // namespace gml
