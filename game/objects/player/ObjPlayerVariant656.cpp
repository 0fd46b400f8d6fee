#include "game/objects/player/ObjPlayerVariant656.h"

#include "game/objects/player/ObjPlayerVariant589.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kLeftButtonHeld = 50;

} // namespace

void obj_player_variant_656_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerVariant589CreateCommon(self, other);
    Var(self, kSlot_show_talk_indicator) = 1;
    Var(self, kSlot_player_flag_290) = 1;
    Var(self, kSlot_player_flag_250) = 0;
}

void obj_player_variant_656_collision_obj_enemy_bullet(GMLObjectInstance*, GMLObjectInstance*) {}

void obj_player_variant_656_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        return;
    if (!PlayerVariant589TakeMasks(self))
        event_perform(self, other, eGMLEvent_Mouse, kLeftButtonHeld);
}

} // namespace gml
