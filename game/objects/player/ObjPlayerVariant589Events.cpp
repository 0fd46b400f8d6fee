#include "game/objects/player/ObjPlayerVariant589.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/Executions.h"
#include "game/scripts/combat/PlayerWeapons.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kStrikeDelay = 15;
constexpr int32_t kThrowDelay = 30;
constexpr double kActionFrameSpeed = 0.5;
constexpr double kThrowSpeed = 12;
constexpr double kMaskReach = 10;

// The lock-on search's objects in order (obj_enemy_658 is not among them, unlike obj_player's).
constexpr const GMLObjectConstant* kLockTargets589[] = {&obj_enemy_parent, &obj_enemy_166, &obj_marker_217,
                                                   &obj_enemy_550, &obj_marker_470};

bool Variant589PadMode() { return Global(kGlobal_gamepad_mode) == 1; }

} // namespace

bool PlayerVariant589TakeMasks(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double facing = Var(self, kSlot_facing).ToReal();
    if (!place_meeting(self, self, x + lengthdir_x(kMaskReach, facing), y + lengthdir_y(kMaskReach, facing),
                       obj_effect_813))
        return false;
    With(obj_effect_813, [&](GMLObjectInstance* mask) {
        const GMLVarHandle number = Var(mask, kSlot_image_index);
        Global(kGlobal_masks_unlocked).Index(int32_t(number.ToUInt())) = 1;
        AnnounceMask(self, mask, number);
        instance_destroy(mask);
    });
    return true;
}

void obj_player_variant_589_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance*)
{
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (Variant589PadMode() || delay > 0)
        return;
    Var(self, kSlot_sprite_index) = spr_375;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = kActionFrameSpeed;
    delay = kStrikeDelay;
    sound_play(choose(snd_3, snd_4).ToSound());
}

void obj_player_variant_589_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance*)
{
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    GMLVarHandle& ammo = Var(self, kSlot_ammo);
    if (Variant589PadMode() || delay > 0 || ammo <= 0)
        return;
    if (PlayerVariant589TakeMasks(self))
        return;
    delay = kThrowDelay;
    Var(self, kSlot_sprite_index) = spr_372;
    Var(self, kSlot_image_speed) = kActionFrameSpeed;
    ammo -= 1;
    GMLVarHandle& thrown = Var(self, kSlot_new_instance);
    instance_create(thrown, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                    obj_thrown_object_594.ToObject());
    const GMLVarHandle& facing = Var(self, kSlot_facing);
    Global(kGlobal_temp_angle) = facing;
    thrown.Member(kSlot_direction) = facing;
    thrown.Member(kSlot_image_angle) = facing;
    thrown.Member(kSlot_speed) = kThrowSpeed;
    sound_play(snd_14.ToSound());
}

void obj_player_variant_589_mouse_global_middle_pressed(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Variant589PadMode())
        return;
    PlayerLockOnToggle(self, other, kLockTargets589);
}

void obj_player_variant_589_animation_end(GMLObjectInstance* self, GMLObjectInstance*)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_375) {
        sprite = spr_366;
        Var(self, kSlot_image_speed) = 0;
    }
    if (sprite == spr_372) {
        sprite = spr_366;
        Var(self, kSlot_image_speed) = 0;
    }
}

void obj_player_variant_589_room_start(GMLObjectInstance* self, GMLObjectInstance*)
{
    PlayerRoomStart(self, {.room131Quiet = false, .overlayInRoom145 = false});
}

void obj_player_variant_589_keypress_space(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!Variant589PadMode())
        scr_player_execute_downed_enemy_alt(self, other);
}

} // namespace gml
