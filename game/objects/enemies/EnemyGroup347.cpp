/*
 * Sets up and paces a group of gunmen and melee fighters. The creates call an AI start script and
 * then build on shared helpers for frame, heading, timers and start values; they differ in whether
 * the enemy walks, records a home or arms alarm 0. That alarm re-arms itself on every path, to
 * wander anew or to turn. Room start then matches ammo to the sprite, replacing the 24 the creates
 * wrote, and the melee animation end returns a finished swing to the walking sprite.
 */
#include "game/objects/enemies/EnemyGroup347.h"

#include <cstdint>

#include "game/objects/enemies/EnemyParent.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The alarm's poll of a busy enemy; the wander's pace (347) and the guard's turn (348, 30, 236).
constexpr int32_t kGroupBusyPoll = 5;
// The wander alarm is this plus a random part below the range, so from 60 to just under 120 steps.
constexpr double kGroupWanderBase = 60;
constexpr double kGroupWanderRange = 60;
constexpr double kTurnBase = 120;
constexpr double kTurnRange = 120;
// The rounds of the two guns, and the mask-10 bonus.
constexpr int32_t kRounds625 = 24;
// Under the bonus mask 6 x 1.33 = 7.98 becomes 8, and 24 x 1.33 = 31.92 becomes 32.
constexpr int32_t kRounds647 = 6;
constexpr double kMaskBonus = 1.33;
constexpr int32_t kBonusMask = 10;

// Which start values a create also sets: home (target_x, target_y) and enemy_amount_70.
struct StartValueSwitches {
    // When false, target_x and target_y are not written here and keep what they hold.
    bool home;
    // Off for 349 and 350, whose draw has its shake switched off and so makes no use of the
    // amount.
    bool amount70;
};

// Home is taken from the current position, so this must run before anything moves the enemy.
void SetStartValues(GMLObjectInstance* self, StartValueSwitches switches)
{
    Var(self, kSlot_ammo) = 24;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_delay_timer) = 13;
    Var(self, kSlot_attack_cooldown) = 0;
    if (switches.home) {
        Var(self, kSlot_target_x) = Var(self, kSlot_x);
        Var(self, kSlot_target_y) = Var(self, kSlot_y);
    }
    Var(self, kSlot_has_target) = 0;
    if (switches.amount70)
        Var(self, kSlot_enemy_amount_70) = 0;
}

// Stops the animation as well; a create that wants it running must set image_speed after this
// call.
void RandomFrame(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_index) = random_real(1000);
}

// Writes the same angle to both slots, so the drawn heading and the movement agree from the start.
void RandomHeading(GMLObjectInstance* self)
{
    GMLVarHandle& wander = Var(self, kSlot_wander_direction);
    wander = random_real(360);
    Var(self, kSlot_direction) = wander;
}

void SpareHitAndSight(GMLObjectInstance* self)
{
    // Gives 0 or 1 at about even odds; the countdown below starts at a whole number from 0 to 29.
    Var(self, kSlot_hit_timer) = round(random_real(1));
    Var(self, kSlot_alert_timer) = floor(random_real(30));
}

// 346 and 349 (and 28): speed 1 along the heading they were placed with.
void WalkingPatrolCreate(GMLObjectInstance* self, GMLObjectInstance* other, bool amount70)
{
    scr_enemy_init_ai_walking(self, other);
    RandomFrame(self);
    Var(self, kSlot_speed) = 1;
    // Has to follow RandomFrame, which has just set the animation speed to 0.
    Var(self, kSlot_image_speed) = 0.1;
    SpareHitAndSight(self);
    SetStartValues(self, {true, amount70});
}

// 349 and 350 share the body; a swing ends on sprite 649.
void MeleeAnimationEnd(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& finished = Var(self, kSlot_enemy_flag_148);
    // Cleared on each animation end, so a swing that finished earlier cannot flip the sprite
    // again.
    finished = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The reference writes straight into the instance: the sprite is already 626 when the idle
    // check below runs.
    if (sprite == spr_649) {
        sprite = spr_626;
        finished = 1;
    }
    if (finished == 1) {
        Var(self, kSlot_image_speed) = 0;
        GMLVarHandle& yscale = Var(self, kSlot_image_yscale);
        // Mirrors the body across its heading: 1 becomes -1, and the next swing makes it 1 again.
        yscale = -yscale;
    }
    // Runs for any ended animation, not just a swing.
    shared_enemy_idle_to_walk(self, other);
}

} // namespace

void obj_enemy_parent_347_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_enemy_init_ai(self, other);
    RandomFrame(self);
    RandomHeading(self);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // Either 0 or 1, so the enemy starts standing with a still animation or walking at 0.1.
    speed = round(random_real(1));
    Var(self, kSlot_image_speed) = speed * 0.1;
    Var(self, kSlot_alarm).Index(0) = random_real(kGroupWanderRange) + kGroupWanderBase;
    SpareHitAndSight(self);
    SetStartValues(self, {false, true});
}

void obj_enemy_346_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    WalkingPatrolCreate(self, other, true);
}

void obj_enemy_349_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    WalkingPatrolCreate(self, other, false);
}

void obj_enemy_350_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Uses its own AI start script and, unlike the standing gunmen, arms no alarm and leaves
    // wander_direction alone.
    scr_enemy_init_ai_350(self, other);
    RandomFrame(self);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_hit_timer) = round(random_real(1));
    Var(self, kSlot_direction) = random_real(360);
    Var(self, kSlot_alert_timer) = floor(random_real(30));
    SetStartValues(self, {true, false});
}

void shared_create_enemy_standing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_enemy_init_ai_guard(self, other);
    RandomFrame(self);
    RandomHeading(self);
    // From 120 to just under 240 steps until the first turn.
    Var(self, kSlot_alarm).Index(0) = random_real(kTurnRange) + kTurnBase;
    SpareHitAndSight(self);
    SetStartValues(self, {true, true});
}

void obj_enemy_parent_347_alarm0(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& alarms = Var(self, kSlot_alarm);
    if (Var(self, kSlot_path_index) > 0 ||
        scr_is_enemy_idle_sprite(self, other, Var(self, kSlot_sprite_index)).ToBool()) {
        // An alarm fires once and then stays off, so each way out of this event has to arm it
        // again.
        alarms.Index(0) = kGroupBusyPoll;
        return;
    }
    const GMLVarHandle& state = Var(self, kSlot_ai_state);
    // In these states the wander must not overwrite the heading and speed that are in use.
    if (state == 1 || state == 2) {
        alarms.Index(0) = kGroupBusyPoll;
        return;
    }
    alarms.Index(0) = random_real(kGroupWanderRange) + kGroupWanderBase;
    GMLVarHandle& wander = Var(self, kSlot_wander_direction);
    wander = random_real(360);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // A new draw for each round: 1 walks along the new heading, 0 stands still until the next
    // alarm.
    speed = round(random_real(1));
    Var(self, kSlot_image_speed) = speed * 0.1;
    Var(self, kSlot_direction) = wander;
    if (speed == 0)
        Var(self, kSlot_image_index) = 0;
}

void shared_alarm0_enemy_turn(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& alarms = Var(self, kSlot_alarm);
    // Here just state 1 holds the turn back; state 2 does not, in contrast to the wander alarm.
    if (Var(self, kSlot_path_index) > 0 || Var(self, kSlot_ai_state) == 1) {
        alarms.Index(0) = kGroupBusyPoll;
        return;
    }
    alarms.Index(0) = random_real(kTurnRange) + kTurnBase;
    // floor yields 0 to 3, so the angle is 0, 90, 180 or 270. EnemyDraw turns its sprites by other
    // slots, so the picture does not turn with it.
    Var(self, kSlot_image_angle) = floor(random_real(4)) * 90;
}

void obj_enemy_parent_347_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A reference to the slot: the gun chosen below is stored at once, and the ammo tests that
    // follow see the new sprite.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_625)
        sprite = choose(spr_625, spr_647);
    GMLVarHandle& ammo = Var(self, kSlot_ammo);
    if (sprite == spr_625)
        ammo = kRounds625;
    if (sprite == spr_647)
        ammo = kRounds647;
    // Last, because it scales the rounds just set. An enemy with another sprite keeps its ammo,
    // and that too is raised.
    if (Global(kGlobal_mask_number) == kBonusMask && Global(kGlobal_mask_chosen).ToBool())
        ammo = ceil(ammo.ToReal() * kMaskBonus);
}

void obj_enemy_346_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // With another sprite the count from the create stays as it is.
    if (Var(self, kSlot_sprite_index) == spr_625)
        Var(self, kSlot_ammo) = kRounds625;
}

void shared_room_start_clear_ammo(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_ammo) = 0;
}

void obj_enemy_349_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    MeleeAnimationEnd(self, other);
}

void obj_enemy_350_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    MeleeAnimationEnd(self, other);
}

} // namespace gml
