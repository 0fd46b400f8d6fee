#include "game/scripts/enemy/WeaponSeeking.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_enemy_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_seek_weapon", self, other);
}

void scr_enemy_seek_weapon_b(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_seek_weapon_b", self, other);
}

void scr_boss_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_boss_seek_weapon", self, other);
}

} // namespace gml
