#include "game/scripts/game_flow/Statistics.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_add_stat(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name,
                  const GMLVarHandle& amount)
{
    CallStub("scr_add_stat", self, other, {name, amount});
}

void scr_unlock_achievement(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name)
{
    CallStub("scr_unlock_achievement", self, other, {name});
}

} // namespace gml
