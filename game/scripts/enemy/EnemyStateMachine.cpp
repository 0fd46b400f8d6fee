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

void scr_enemy_ai_347(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_347", self, other);
}

void scr_enemy_ai_348(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_348", self, other);
}

void scr_enemy_ai_30(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_30", self, other);
}

void scr_enemy_ai_346(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_346", self, other);
}

void scr_enemy_ai_28(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_28", self, other);
}

void scr_enemy_ai_349(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_349", self, other);
}

void scr_enemy_ai_350(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_350", self, other);
}

void scr_enemy_ai_392(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_392", self, other);
}

void scr_enemy_ai_162(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_162", self, other);
}

void scr_dog_ai(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_dog_ai", self, other);
}

void scr_enemy_ai_37(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_37", self, other);
}

void scr_enemy_ai_40(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_40", self, other);
}

void scr_enemy_ai_320(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_ai_320", self, other);
}

} // namespace gml
