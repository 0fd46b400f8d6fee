#include "game/scripts/combat/PlayerDeath.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_kill_player(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_kill_player", self, other);
}

} // namespace gml
