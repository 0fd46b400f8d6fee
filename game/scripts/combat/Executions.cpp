#include "game/scripts/combat/Executions.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_player_execute_downed_enemy(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_player_execute_downed_enemy", self, other);
}

} // namespace gml
