#include "game/scripts/combat/PlayerAnimationEnd.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_player_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_player_animation_end", self, other);
}

} // namespace gml
