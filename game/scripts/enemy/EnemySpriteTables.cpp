#include "game/scripts/enemy/EnemySpriteTables.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLVarHandle scr_enemy_has_alt_sprite_set(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& object)
{
    return CallStub("scr_enemy_has_alt_sprite_set", self, other, {object});
}

} // namespace gml
