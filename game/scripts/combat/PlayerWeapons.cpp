#include "game/scripts/combat/PlayerWeapons.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_player_throw_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_player_throw_weapon", self, other);
}

void scr_player_pick_up(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_player_pick_up", self, other);
}

} // namespace gml
