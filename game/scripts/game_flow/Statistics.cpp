#include "game/scripts/game_flow/Statistics.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_add_stat(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name,
                  const GMLVarHandle& amount)
{
    CallStub("scr_add_stat", self, other, {name, amount});
}

void scr_steam_define_functions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_steam_define_functions", self, other);
}

} // namespace gml
