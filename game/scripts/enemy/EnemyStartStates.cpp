#include "game/scripts/enemy/EnemyStartStates.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_enemy_init_ai(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai", self, other);
}

void scr_enemy_choose_gun(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_choose_gun", self, other);
}

void scr_enemy_init_ai_159(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai_159", self, other);
}

void scr_enemy_init_ai_649(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai_649", self, other);
}

void scr_enemy_init_ai_walking(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai_walking", self, other);
}

void scr_enemy_init_ai_350(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai_350", self, other);
}

void scr_enemy_init_ai_guard(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai_guard", self, other);
}

void scr_dog_init_ai(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_dog_init_ai", self, other);
}

void scr_enemy_init_ai_37(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai_37", self, other);
}

void scr_enemy_init_ai_standing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_init_ai_standing", self, other);
}

} // namespace gml
