#include "game/scripts/game_flow/ScoringTables.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLVarHandle scr_mask_name(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& mask)
{
    return CallStub("scr_mask_name", self, other, {mask});
}

} // namespace gml
