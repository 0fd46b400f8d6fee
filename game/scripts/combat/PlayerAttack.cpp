#include "game/scripts/combat/PlayerAttack.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_player_attack(GMLObjectInstance* self, GMLObjectInstance* other) { CallStub("scr_player_attack", self, other); }

} // namespace gml
