#include "game/scripts/enemy/EnemyStateMachine.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_enemy_ai_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_parent", self, other);
}

void scr_enemy_ai_159(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_159", self, other);
}

void scr_enemy_ai_649(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_649", self, other);
}

} // namespace gml
