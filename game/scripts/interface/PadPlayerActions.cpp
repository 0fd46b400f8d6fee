#include "game/scripts/interface/PadPlayerActions.h"

#include <cstdint>

#include "game/scripts/combat/BodyCarrier.h"
#include "game/scripts/combat/Executions.h"
#include "game/scripts/combat/PlayerAttack.h"
#include "game/scripts/combat/PlayerWeapons.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/TableKeys.h"
#include "game/scripts/interface/LockOnSounds.h"
#include "game/scripts/interface/MaskPickUpAhead.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/PadVariantInteractions.h"
#include "game/scripts/interface/Room119Obstacle.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLGeometry.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_actions {

// Button numbers of scr_pad_button_mask: A finishes a downed enemy, B throws (and lets go of a held body), the
// right stick click and X lock on in either layout.
constexpr int32_t kStickClick = 8;
constexpr int32_t kButtonA = 11;
constexpr int32_t kButtonB = 12;
constexpr int32_t kButtonX = 13;

// A trigger reads 0 or 255: above this it is down.
constexpr double kTriggerDown = 100.0;

constexpr int32_t kNoTarget = -1234;
// The sticks' full deflection, which the flick divides by.
constexpr double kStickRange = 32768;
// A sum of the speeds above this counts as moving for the aim of 67, 310 and 656.
constexpr double kMovingSpeed = 1.0;

constexpr int32_t kStrikeDelay = 15;
constexpr double kStrikeFrameSpeed = 0.5;

bool Held(GMLVarHandle (*check)(GMLObjectInstance*, GMLObjectInstance*), GMLObjectInstance* self,
          GMLObjectInstance* other)
{
    return check(self, other) == 1;
}

bool ButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& number)
{
    return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, number)) == 1;
}

// The button whose number global.pad_button_pickup holds.
bool PickUpHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return ButtonHeld(self, other, Global(kGlobal_pad_button_pickup));
}

// The two layouts of the shoulders. By default the right shoulder attacks, the left shoulder is the secondary
// input and the right trigger locks on besides the stick click and X; with global.pad_shoulder_layout the right
// trigger attacks, the left trigger is the secondary input and only the stick click and X lock on.
bool ShoulderLayout() { return Global(kGlobal_pad_shoulder_layout).ToBool(); }

bool AttackHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!ShoulderLayout())
        return Held(scr_pad_right_bumper_held, self, other);
    return scr_pad_right_trigger(self, other, GMLVarHandle()).ToReal() > kTriggerDown;
}

bool SecondaryHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!ShoulderLayout())
        return Held(scr_pad_left_bumper_held, self, other);
    return scr_pad_left_trigger(self, other, GMLVarHandle()).ToReal() > kTriggerDown;
}

bool LockOnHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!ShoulderLayout())
        return Held(scr_pad_right_trigger_held, self, other);
    return ButtonHeld(self, other, GMLVarHandle(kStickClick)) || ButtonHeld(self, other, GMLVarHandle(kButtonX));
}

// The inputs made of the ones above: in the default layout the pad checks that combine them.
bool DropHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!ShoulderLayout())
        return Held(scr_pad_left_bumper_or_b_held, self, other);
    return SecondaryHeld(self, other) || ButtonHeld(self, other, GMLVarHandle(kButtonB));
}

bool AnyActionHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!ShoulderLayout())
        return Held(scr_pad_action_held, self, other);
    return AttackHeld(self, other) || SecondaryHeld(self, other) || PickUpHeld(self, other);
}

bool SecondaryOrPickUpHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!ShoulderLayout())
        return Held(scr_pad_left_bumper_or_pickup_held, self, other);
    return SecondaryHeld(self, other) || PickUpHeld(self, other);
}

// An action on press: it runs when the input is held and the latch is 0, which it sets first; a released input
// lowers the latch. True when the action ran.
template <typename Action>
bool OnPress(GMLObjectInstance* self, int32_t latch, bool held, Action action)
{
    GMLVarHandle& raised = Var(self, latch);
    if (!held) {
        raised = 0;
        return false;
    }
    if (!(raised == 0))
        return false;
    raised = 1;
    action();
    return true;
}

bool LockTargetLive() { return instance_exists(Global(kGlobal_lock_target)); }

// The lock-on switch on press, then the flick: a push of the right stick moves a live lock along it. The flick's
// latch rises with or without a target, so the stick must come back before the next push counts.
void LockOnAndFlick(GMLObjectInstance* self, GMLObjectInstance* other)
{
    OnPress(self, kSlot_pad_lock_latch, LockOnHeld(self, other), [&] { scr_pad_toggle_lock_on(self, other); });
    OnPress(self, kSlot_pad_flick_latch, Held(scr_pad_right_stick_deflected, self, other), [&] {
        if (!LockTargetLive())
            return;
        const double dx = scr_pad_right_thumb_x(self, other, GMLVarHandle(1)).ToReal() / kStickRange;
        const double dy = scr_pad_right_thumb_y(self, other, GMLVarHandle(1)).ToReal() / kStickRange;
        lock_target_in_direction(dx, dy);
    });
}

bool IsObject(GMLObjectInstance* self, const GMLVarHandle& object)
{
    return Var(self, kSlot_object_index) == object;
}

} // namespace pad_actions
} // namespace

void scr_pad_player_actions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_player_actions", self, other))
        return;
    if (AttackHeld(self, other))
        scr_pad_player_attack(self, other);
    else
        Var(self, kSlot_input_latch_b) = 0;

    const bool pickUp = PickUpHeld(self, other);
    if (pickUp)
        scr_use_room119_obstacle(self, other);
    OnPress(self, kSlot_hud_flag_338, pickUp, [&] { scr_player_pick_up(self, other); });

    const bool secondary = SecondaryHeld(self, other);
    OnPress(self, kSlot_hud_flag_171, secondary, [&] { scr_player_pick_up(self, other); });
    if (!secondary)
        Var(self, kSlot_weapon_flag) = 0;

    OnPress(self, kSlot_pad_throw_latch, ButtonHeld(self, other, GMLVarHandle(kButtonB)),
            [&] { scr_player_throw_weapon(self, other); });
    OnPress(self, kSlot_hud_flag_306, ButtonHeld(self, other, GMLVarHandle(kButtonA)),
            [&] { scr_player_execute_downed_enemy(self, other); });
    LockOnAndFlick(self, other);
}

void scr_pad_actions_variant_589(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_actions_variant_589", self, other))
        return;
    if (AttackHeld(self, other))
        scr_pad_attack_variant_589(self, other);
    else
        Var(self, kSlot_input_latch_b) = 0;
    // Kept as the game has it: no latch, so a held input throws whenever the delay timer allows.
    if (SecondaryHeld(self, other))
        scr_pad_throw_variant_589(self, other);
    else
        Var(self, kSlot_hud_flag_171) = 0;
    if (PickUpHeld(self, other))
        scr_pick_up_mask_ahead(self, other);
    OnPress(self, kSlot_hud_flag_306, ButtonHeld(self, other, GMLVarHandle(kButtonA)),
            [&] { scr_player_execute_downed_enemy_alt(self, other); });
    LockOnAndFlick(self, other);
}

void scr_pad_actions_variant_160(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_actions_variant_160", self, other))
        return;
    if (AttackHeld(self, other))
        scr_player_attack_alt(self, other);
    else
        Var(self, kSlot_input_latch_b) = 0;
    OnPress(self, kSlot_hud_flag_171, DropHeld(self, other), [&] { scr_player_drop_body(self, other); });
    OnPress(self, kSlot_pad_lock_latch, LockOnHeld(self, other), [&] { scr_pad_toggle_lock_on(self, other); });
}

void scr_pad_actions_variant_656(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_actions_variant_656", self, other))
        return;
    OnPress(self, kSlot_input_latch_b, PickUpHeld(self, other), [&] { scr_pad_pick_up_variant_656(self, other); });
}

void scr_pad_actions_variant_67(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_actions_variant_67", self, other))
        return;
    OnPress(self, kSlot_hud_flag_338, AnyActionHeld(self, other), [&] { scr_pad_interact_variant_67(self, other); });
}

void scr_pad_actions_variant_310(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_actions_variant_310", self, other))
        return;
    OnPress(self, kSlot_input_latch_b, SecondaryOrPickUpHeld(self, other),
            [&] { scr_pad_interact_variant_310(self, other); });
}

void scr_pad_player_attack(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_player_attack", self, other))
        return;
    scr_player_attack(self, other);
}

void scr_pad_attack_variant_589(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_attack_variant_589", self, other))
        return;
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (!(delay == 0))
        return;
    Var(self, kSlot_sprite_index) = spr_375;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = kStrikeFrameSpeed;
    delay = kStrikeDelay;
    sound_play(choose(snd_3, snd_4).ToSound());
}

void scr_pad_toggle_lock_on(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (GMLStubRegistry::RunFake("scr_pad_toggle_lock_on", self, other))
        return;
    GMLVarHandle& target = Global(kGlobal_lock_target);
    if (LockTargetLive()) {
        scr_play_lock_off_sound(self, other);
        target = kNoTarget;
        return;
    }
    target = scr_nearest_enemy_to_point(self, other, Global(kGlobal_hud_value_b), Global(kGlobal_hud_value_a));
    if (!LockTargetLive())
        target = kNoTarget;
    else
        scr_play_lock_on_sound(self, other);
}

GMLVarHandle scr_pad_aim_direction(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_actions;
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_pad_aim_direction"))
        return (*fake)(self, other, {});
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    if (LockTargetLive() || Held(scr_pad_left_shoulder_held, self, other))
        return GMLVarHandle(point_direction(x, y, Global(kGlobal_hud_value_b).ToReal(),
                                            Global(kGlobal_hud_value_a).ToReal()));
    const double sx = scr_pad_right_thumb_x(self, other, GMLVarHandle(1)).ToReal();
    const double sy = -scr_pad_right_thumb_y(self, other, GMLVarHandle(1)).ToReal();
    if (point_distance(0, 0, sx, sy) > Global(kGlobal_stick_dead_zone).ToReal())
        return GMLVarHandle(point_direction(0, 0, sx, sy));
    if (IsObject(self, obj_player_variant_67) || IsObject(self, obj_player_variant_310) ||
        IsObject(self, obj_player_variant_656)) {
        const double vx = Var(self, kSlot_velocity_x).ToReal(), vy = Var(self, kSlot_velocity_y).ToReal();
        if (abs(vx) + abs(vy) > kMovingSpeed)
            return GMLVarHandle(point_direction(0, 0, vx, vy));
    }
    return ValueCopy(Var(self, kSlot_facing));
}

} // namespace gml
