#include "game/scripts/enemy/EnemySpriteTables.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLVarHandle scr_enemy_has_alt_sprite_set(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& object)
{
    return CallStub("scr_enemy_has_alt_sprite_set", self, other, {object});
}

GMLVarHandle scr_is_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    return CallStub("scr_is_enemy_idle_sprite", self, other, {sprite});
}

GMLVarHandle scr_enemy_walk_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    return CallStub("scr_enemy_walk_sprite", self, other, {sprite});
}

GMLVarHandle scr_enemy_attack_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    return CallStub("scr_enemy_attack_sprite", self, other, {sprite});
}

GMLVarHandle scr_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    return CallStub("scr_enemy_idle_sprite", self, other, {sprite});
}

GMLVarHandle scr_enemy_is_attacking(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    return CallStub("scr_enemy_is_attacking", self, other, {sprite});
}

} // namespace gml
