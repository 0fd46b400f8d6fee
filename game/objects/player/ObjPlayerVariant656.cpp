#include "game/objects/player/ObjPlayerVariant656.h"

#include "game/objects/player/ObjPlayerVariant589.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kLeftButtonHeld = 50;
constexpr double kTalkReach = 34;
constexpr double kTalkFrameStep = 0.1;
constexpr double kTalkLastFrame = 3;

// The talk rooms, tested in this order.
const GMLVarHandle* const kTalkRooms[] = {&rm_139, &rm_140, &rm_135};

bool InTalkRoom()
{
    for (const GMLVarHandle* talkRoom : kTalkRooms)
        if (room == *talkRoom)
            return true;
    return false;
}

// Next to the scene object in a talk room the usual sprite turns to the talk, which counts up and hands control
// back with sprite 367.
void TalkAnimation(GMLObjectInstance* self)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& indicator = Var(self, kSlot_show_talk_indicator);
    if (sprite == spr_1031 && Global(kGlobal_level_active) == 1 && InTalkRoom() && instance_exists(obj_scene_633) &&
        point_distance(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), FirstOf(obj_scene_633, kSlot_x).ToReal(),
                       FirstOf(obj_scene_633, kSlot_y).ToReal()) < kTalkReach) {
        indicator = 0;
        frame = 0;
        Var(self, kSlot_player_flag_99) = 0;
        sprite = spr_1030;
    }
    if (sprite == spr_1030) {
        if (frame < kTalkLastFrame) {
            frame += kTalkFrameStep;
        } else {
            sprite = spr_367;
            frame = 0;
            indicator = 1;
        }
    }
}

constexpr double kWaitFrameStep = 0.15;

// The parent's draw with the body's turn held while player_flag_290 is not 1.
const PlayerDrawRules& Variant656DrawRules()
{
    static const PlayerDrawRules rules = [] {
        PlayerDrawRules own = Variant589DrawRules();
        own.aimWhenFlag290 = true;
        return own;
    }();
    return rules;
}

} // namespace

void obj_player_variant_656_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerVariant589CreateCommon(self, other);
    Var(self, kSlot_show_talk_indicator) = 1;
    Var(self, kSlot_player_flag_290) = 1;
    Var(self, kSlot_player_flag_250) = 0;
}

void obj_player_variant_656_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_show_talk_indicator) != 0) {
        if (Global(kGlobal_gamepad_mode) == 1)
            scr_pad_actions_variant_656(self, other);
        PlayerVariant589AimLatch(self);
        if (!PlayerVariant589Walk(self, other))
            return;
    }
    TalkAnimation(self);
}

void obj_player_variant_656_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_persistent) == 1)
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_1320) {
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        if (!instance_exists(obj_dialogue_box)) {
            sprite = spr_1031;
            Var(self, kSlot_show_talk_indicator) = 1;
        } else if (frame < kTalkLastFrame) {
            frame += kWaitFrameStep;
        }
    }
    PlayerDraw(self, other, Variant656DrawRules());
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
