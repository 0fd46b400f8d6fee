#include "game/scripts/enemy/Gunfire.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_enemy_shoot(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_shoot", self, other);
}

} // namespace gml
