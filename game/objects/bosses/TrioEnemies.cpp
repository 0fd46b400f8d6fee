/*
 * Runs three related enemies through one step function, with a table row switching the behaviours
 * in which they differ. A step looks for the player, then stands aware or wanders according to
 * ai_state, and last asks whether something has struck the enemy, which kills it. Alarm 0 supplies
 * new headings while the enemy is unaware. The strike test passes its answer through two globals,
 * attacker and execution_mode, which the step must set just before it. Solidity of a group of
 * objects is switched on for the movement tests and off again before the strike test.
 */
#include "game/objects/bosses/TrioEnemies.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceIndices.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace trio_enemies {
namespace {

// Together these give a wander period of 60 to 120 steps.
constexpr double kTrioAlarmBase = 60;
constexpr double kTrioAlarmRange = 60;
constexpr double kTrioAnimationPerSpeed = 0.1;
constexpr double kTrioFirstSightRange = 8;
constexpr int32_t kTrioSightReload = 5; // the sight test runs every sixth step
constexpr double kTrioSightStep = 4;
constexpr double kTrioBackAwayRange = 64;
constexpr double kTrioBackAwayAnimation = 0.1;
constexpr double kTrioLookAhead = 4;
constexpr double kTrioTurnStep = 6;
constexpr double kTrioStrikeReach = 16;
constexpr double kTrioStrikeClearance = 8;
constexpr double kTrioStrikeLineStep = 4;
constexpr double kTrioExtraGoreSpread = 20;

// The sprite in each of these entries is also the `legs` sprite of the matching table row, so a
// change to one needs the same change in the other.
constexpr EnemyDrawSwitches kTrio592Draw{false, EnemyDrawAngle::Copy, false, &spr_1034, nullptr};
constexpr EnemyDrawSwitches kTrio593Draw{false, EnemyDrawAngle::Copy, false, &spr_1036, nullptr};
constexpr EnemyDrawSwitches kTrio595Draw{false, EnemyDrawAngle::Copy, false, &spr_342, nullptr};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// A new heading and a speed of 0 or 1 with its animation rate (create and alarm 0 draw them in this order).
void PickHeadingAndSpeed(GMLObjectInstance* self)
{
    Var(self, kSlot_wander_direction) = random_real(360);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // Rounding a number between 0 and 1 gives standing or walking with about equal chance, and the
    // animation rate follows as 0 or 0.1.
    speed = round(random_real(1));
    Var(self, kSlot_image_speed) = speed * kTrioAnimationPerSpeed;
}

void ArmWanderAlarm(GMLObjectInstance* self)
{
    Var(self, kSlot_alarm).Index(0) = random_real(kTrioAlarmRange) + kTrioAlarmBase;
}

// A sight result of 0 counts for every row, while 2 counts just for a row that sees through
// windows, which is 593. Other results mean the player is unseen.
bool Sees(const TrioEnemyRow& row, const GMLVarHandle& sight)
{
    return sight == 0 || (row.seesThroughWindows && sight == 2);
}

// The point is open to the enemy: nothing solid there and, for the door-shy 593, no door either (any door, open or
// shut, since the door test is an overlap test).
bool Open(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row, double x, double y)
{
    // The answer depends on the solid group being enabled, so callers must run between the enable
    // and disable calls in TrioEnemyStep.
    if (!place_free(self, other, x, y))
        return false;
    return !row.avoidsDoors || scr_door_at_point(self, other, GMLVarHandle(x), GMLVarHandle(y)) == 0;
}

// One pixel away from the player on each axis that is open, x first.
void BackAway(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row)
{
    // Measured from the player to the enemy, so it points away from the player. With the player at
    // x 100 and the enemy at x 150 on the same row it is 0, and the enemy moves right.
    const double facing = point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                          FirstOf(obj_player_parent, kSlot_y).ToReal(), Real(self, kSlot_x),
                                          Real(self, kSlot_y));
    Var(self, kSlot_facing) = facing;
    // The opposite of facing, so the enemy retreats while its direction stays on the player.
    Var(self, kSlot_direction) = facing - 180;
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    // Moves by position because Aware has already set speed to 0. Testing the axes apart lets the
    // enemy slide along a wall that blocks one of them.
    if (Open(self, other, row, x.ToReal() + lengthdir_x(1, facing), y.ToReal()))
        x += lengthdir_x(1, facing);
    // Uses the x just updated, so the second test is made from where the enemy now stands and
    // cannot cut a corner.
    if (Open(self, other, row, x.ToReal(), y.ToReal() + lengthdir_y(1, facing)))
        y += lengthdir_y(1, facing);
    Var(self, kSlot_image_speed) = kTrioBackAwayAnimation;
}

// 595 near the player: the first time the conversation and the swap to the talking variant; once the box is gone,
// backing away, and the first time the swap back.
void Converse(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row)
{
    // can_interact serves as a progress counter here: 0 before the talk, 1 from its start until
    // the swap back, 2 afterwards.
    GMLVarHandle& progress = Var(self, kSlot_can_interact);
    if (progress == 0) {
        scr_start_dialogue(self, other, GMLVarHandle(0));
        SceneSwapPlayers(kScene595ToVariant656);
        progress = 1;
        // Ends this step's turn, so backing away cannot start before a later step has checked for
        // the dialogue box.
        return;
    }
    if (instance_exists(obj_dialogue_box))
        return;
    BackAway(self, other, row);
    // Backing away repeats for as long as the player is near, but the counter lets the swap back
    // happen once.
    if (progress == 1) {
        SceneSwapPlayers(kScene595BackTo589);
        progress = 2;
    }
}

void TurnTowardPlayer(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& direction = Var(self, kSlot_direction);
    const double toPlayer = point_direction(Real(self, kSlot_x), Real(self, kSlot_y),
                                            FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                            FirstOf(obj_player_parent, kSlot_y).ToReal());
    direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(toPlayer), GMLVarHandle(kTrioTurnStep));
}

// Updates ai_state from the line of sight, though not in each step. Between tests the old state
// stands, so an aware enemy can go on reacting for up to five steps after its view is cut.
void Look(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row)
{
    GMLVarHandle& timer = Var(self, kSlot_alert_timer);
    if (timer > 0) {
        timer -= 1;
        return;
    }
    timer = kTrioSightReload;
    GMLVarHandle& sight = Var(self, kSlot_in_sight);
    check_line_of_sight(sight, self, other, FirstOf(obj_player_parent, kSlot_x), FirstOf(obj_player_parent, kSlot_y),
                        GMLVarHandle(kTrioSightStep));
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    if (Sees(row, sight)) {
        state = 1;
        Var(self, kSlot_speed) = 0;
    } else if (state == 1) {
        // Reached only on the change from aware to unaware. Alarm 0 may have lapsed meanwhile, so
        // setting it to 1 brings a new heading almost at once, where an enemy that was already
        // wandering keeps its running alarm.
        state = 0;
        Var(self, kSlot_alarm).Index(0) = 1;
    }
}

// Holds the enemy still and facing the player, and acts only within 64 px. Only the row for 595
// converses; the others back away straight off.
void Aware(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row)
{
    // 595 turns here, with the solid group still enabled; 592 and 593 turn at the end of the
    // movement part of TrioEnemyStep instead.
    if (row.turn == TrioTurn::BeforeStanding)
        TurnTowardPlayer(self, other);
    Var(self, kSlot_speed) = 0;
    // BackAway raises this again to 0.1, so the legs move only when the enemy retreats.
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& distance = Var(self, kSlot_player_distance);
    distance = point_distance(Real(self, kSlot_x), Real(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x).ToReal(),
                              FirstOf(obj_player_parent, kSlot_y).ToReal());
    // The comparison is strict: at exactly 64 px the enemy just stands.
    if (!(distance < kTrioBackAwayRange))
        return;
    if (row.converses)
        Converse(self, other, row);
    else
        BackAway(self, other, row);
}

// Four steps of motion ahead: a blocked axis reverses (the setters turn the direction with it).
void Wander(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row)
{
    // Refreshed each wandering step, since Aware and BackAway leave their own rates behind.
    Var(self, kSlot_image_speed) = Var(self, kSlot_speed) * kTrioAnimationPerSpeed;
    // Both axes are tested from this one position. At hspeed 1 the first test looks at x + 4, and
    // if that is blocked hspeed becomes -1 without touching vspeed.
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    if (!Open(self, other, row, x + hspeed.ToReal() * kTrioLookAhead, y))
        hspeed = -hspeed.ToReal();
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    if (!Open(self, other, row, x, y + vspeed.ToReal() * kTrioLookAhead))
        vspeed = -vspeed.ToReal();
}

// The player family asked whether one of them strikes the enemy: in sprite 375, either its body 16 px along its
// facing meets the enemy with no wall or door in the first 8 px, or its body meets the enemy where it stands.
bool Struck(GMLObjectInstance* self, const TrioEnemyRow& row)
{
    // The flag is a global that TrioEnemyStep clears beforehand. Each striker can only set it to
    // 1, so several hits in one step count as one.
    GMLVarHandle& hit = Global(kGlobal_execution_mode);
    With(obj_player_parent, [self, &hit](GMLObjectInstance* player) {
        // Players showing another sprite are passed over before the collision tests.
        if (Var(player, kSlot_sprite_index) != spr_375)
            return;
        const GMLVarHandle me(player);
        const double x = Real(player, kSlot_x), y = Real(player, kSlot_y), facing = Real(player, kSlot_facing);
        // Holds this enemy's id, written by TrioEnemyStep just before the call.
        const GMLVarHandle& victim = Global(kGlobal_attacker);
        const bool reaches = place_meeting(me, GMLVarHandle(self), x + lengthdir_x(kTrioStrikeReach, facing),
                                           y + lengthdir_y(kTrioStrikeReach, facing), victim);
        // The wall and door test runs only for a strike that reaches.
        if (reaches && !scr_line_blocked_by_three(player, self, GMLVarHandle(x), GMLVarHandle(y),
                                                  GMLVarHandle(x + lengthdir_x(kTrioStrikeClearance, facing)),
                                                  GMLVarHandle(y + lengthdir_y(kTrioStrikeClearance, facing)),
                                                  GMLVarHandle(kTrioStrikeLineStep), obj_wall, obj_door_parent,
                                                  GMLVarHandle())
                            .ToBool())
            hit = 1;
        else if (place_meeting(me, GMLVarHandle(self), x, y, victim))
            hit = 1;
    });
    if (row.thrownObjectsStrike) {
        // Only 595 accepts these hits. They need no reach or wall test, just an overlap at the
        // thrown object's own position.
        With(obj_thrown_object_594, [self, &hit](GMLObjectInstance* thrown) {
            if (place_meeting(GMLVarHandle(thrown), GMLVarHandle(self), Real(thrown, kSlot_x), Real(thrown, kSlot_y),
                              Global(kGlobal_attacker)))
                hit = 1;
        });
    }
    return hit == 1;
}

// 593's corpse frames 0 to 2 leave a piece of gore 62 sliding a little faster beside it.
void ExtraGore(GMLObjectInstance* self, GMLObjectInstance* corpse)
{
    // Stored in a variable of its own, which leaves new_instance naming the corpse.
    GMLVarHandle& gore = Var(self, kSlot_extra_gore);
    instance_create(gore, Real(corpse, kSlot_x), Real(corpse, kSlot_y), obj_gore_62.ToObject());
    GMLObjectInstance* piece = gore.ToInstance();
    if (!piece)
        return;
    Var(piece, kSlot_speed) = Var(corpse, kSlot_speed) + 1;
    // Spreads the piece up to 10 degrees either side of the corpse's path: a corpse sliding at 90
    // gives 80 to 100. With 593's corpse speed of 1.5 the piece moves at 2.5.
    Var(piece, kSlot_direction) =
        Var(corpse, kSlot_direction) - kTrioExtraGoreSpread / 2 + random_real(kTrioExtraGoreSpread);
    Var(piece, kSlot_sprite_index) = spr_460;
    Var(piece, kSlot_image_yscale) = Var(corpse, kSlot_image_yscale);
    // Sprite 460 takes the corpse's frame number and vertical scale, so the two stay matched.
    Var(piece, kSlot_image_index) = Var(corpse, kSlot_image_index);
}

// Replaces the enemy with its gore and corpse. Destruction comes last because the burst, the
// position and the stored handles all work from self.
void Die(GMLObjectInstance* self, const TrioEnemyRow& row)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // Without a player-family instance (only 595 can be struck then) the player reads as the room origin.
    Var(self, kSlot_death_direction) = point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                                       FirstOf(obj_player_parent, kSlot_y).ToReal(), x, y);
    DeathBurst(self, kDeathBurstTrio);
    // Set only for 595, whose death makes the same player swap as the start of its conversation.
    if (row.swapBeforeCorpse)
        SceneSwapPlayers(*row.swapBeforeCorpse);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_corpse.ToObject());
    if (GMLObjectInstance* corpse = made.ToInstance()) {
        // Measured again after the swap rather than copied from death_direction. It runs from
        // player to enemy, so the corpse slides away from the player.
        Var(corpse, kSlot_direction) = point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                                       FirstOf(obj_player_parent, kSlot_y).ToReal(), x, y);
        Var(corpse, kSlot_speed) = row.corpseSpeed;
        Var(corpse, kSlot_sprite_index) = *row.corpseSprite;
        // Picks frame 0, 1, 2 or 3. For 593 the first three bring extra gore, so about three
        // deaths in four leave it.
        Var(corpse, kSlot_image_index) = floor(random_real(4));
        // The corpse is turned to lie along its slide.
        Var(corpse, kSlot_image_angle) = Var(corpse, kSlot_direction);
        if (row.extraGore && Var(corpse, kSlot_image_index) < 3)
            ExtraGore(self, corpse);
    }
    sound_play(choose(snd_7, snd_8).ToSound());
    sound_play(snd_6.ToSound());
    instance_destroy(GMLVarHandle(self));
}

} // namespace
} // namespace trio_enemies

// The trio's burst is the encounters' one: 8 sprayed at 8 px, 2 + r(3) more, 4 chunks at 16 px.
const DeathBurstRow kDeathBurstTrio{"trio enemies 592, 593 and 595", 8, 8, 2, 3, 4, 16};

namespace {
// Found by object index, so the order of the rows does not matter. The rows for 592 and 593 stop
// acting without a player; 595 carries on and can still be hit by thrown objects.
const TrioEnemyRow kTrioEnemyRows[] = {
    {.name = "obj_enemy_trio_592", .object = res::obj_enemy_trio_592, .legs = &spr_1034, .playerGuard = true,
     .seesThroughWindows = false, .turn = TrioTurn::AfterSolidity, .avoidsDoors = false, .converses = false,
     .thrownObjectsStrike = false, .swapBeforeCorpse = nullptr, .corpseSprite = &spr_462, .corpseSpeed = 2,
     .extraGore = false},
    {.name = "obj_enemy_trio_593", .object = res::obj_enemy_trio_593, .legs = &spr_1036, .playerGuard = true,
     .seesThroughWindows = true, .turn = TrioTurn::AfterSolidity, .avoidsDoors = true, .converses = false,
     .thrownObjectsStrike = false, .swapBeforeCorpse = nullptr, .corpseSprite = &spr_459, .corpseSpeed = 1.5,
     .extraGore = true},
    {.name = "obj_enemy_trio_595", .object = res::obj_enemy_trio_595, .legs = &spr_342, .playerGuard = false,
     .seesThroughWindows = false, .turn = TrioTurn::BeforeStanding, .avoidsDoors = false, .converses = true,
     .thrownObjectsStrike = true, .swapBeforeCorpse = &kScene595ToVariant656, .corpseSprite = &spr_458,
     .corpseSpeed = 2, .extraGore = false},
};
} // namespace

std::span<const TrioEnemyRow> TrioEnemyRows() { return kTrioEnemyRows; }

// Gives null for an object without a row. The three step events dereference the result directly,
// so their rows must stay in the table.
const TrioEnemyRow* TrioEnemyRowOf(int32_t object)
{
    for (const TrioEnemyRow& row : kTrioEnemyRows)
        if (row.object == object)
            return &row;
    return nullptr;
}

void obj_enemy_trio_592_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace trio_enemies;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_index) = 0;
    // Random numbers are drawn in a fixed order: heading, speed, alarm, hit_timer, then
    // alert_timer. Moving one of these lines changes the results for a given seed.
    Var(self, kSlot_wander_direction) = random_real(360);
    Var(self, kSlot_direction) = Var(self, kSlot_wander_direction);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    speed = round(random_real(1));
    Var(self, kSlot_image_speed) = speed * kTrioAnimationPerSpeed;
    ArmWanderAlarm(self);
    Var(self, kSlot_hit_timer) = round(random_real(1));
    // A start value of 0 to 7 spreads the first sight tests, so enemies created together do not
    // all test in the same step.
    Var(self, kSlot_alert_timer) = floor(random_real(kTrioFirstSightRange));
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_attack_cooldown) = 0;
}

void obj_enemy_trio_595_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    obj_enemy_trio_592_create(self, other);
    // Starts the counter that Converse reads; the rest of the setup is shared with 592.
    Var(self, kSlot_can_interact) = 0;
}

void obj_enemy_trio_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace trio_enemies;
    // Kept as the game has it: an aware instance lets the alarm lapse; losing sight re-arms it with 1.
    if (Var(self, kSlot_ai_state) != 0)
        return;
    // Re-arms before choosing, so the wander cycle keeps going even when the speed drawn is 0.
    ArmWanderAlarm(self);
    PickHeadingAndSpeed(self);
    Var(self, kSlot_direction) = Var(self, kSlot_wander_direction);
    // A standing enemy rests on frame 0 instead of freezing in mid-stride.
    if (Var(self, kSlot_speed) == 0)
        Var(self, kSlot_image_index) = 0;
}

void TrioEnemyStep(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row)
{
    using namespace trio_enemies;
    // Returns before the solid group is enabled, so the enable and disable calls stay paired. It
    // also skips the strike test for this step.
    if (row.playerGuard && !instance_exists(obj_player_parent)) {
        Var(self, kSlot_speed) = 0;
        return;
    }
    // From here to the disable call there must be no early return, or the group would stay solid
    // for other objects.
    solid_group_enable(GMLVarHandle());
    // For 595 this is a real test, as its row has no player guard: without a player it skips
    // looking and reacting, but can still wander.
    if (instance_exists(obj_player_parent)) {
        Look(self, other, row);
        if (Var(self, kSlot_ai_state) == 1)
            Aware(self, other, row);
    }
    // Tested after the sight test: an instance that has just lost sight wanders in the same step.
    if (Var(self, kSlot_ai_state) == 0)
        Wander(self, other, row);
    solid_group_disable(GMLVarHandle());
    if (row.turn == TrioTurn::AfterSolidity && Var(self, kSlot_ai_state) == 1)
        TurnTowardPlayer(self, other);

    // Struck reads both globals, and every enemy of this kind reuses them, so they are set afresh
    // here. A 1 left over from an earlier enemy would otherwise count as a hit on this one.
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    Global(kGlobal_execution_mode) = 0;
    if (Struck(self, row))
        Die(self, row);
}

// Each step event supplies only its own row; the behaviour is all in TrioEnemyStep.
void obj_enemy_trio_592_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TrioEnemyStep(self, other, *TrioEnemyRowOf(res::obj_enemy_trio_592));
}
void obj_enemy_trio_593_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TrioEnemyStep(self, other, *TrioEnemyRowOf(res::obj_enemy_trio_593));
}
void obj_enemy_trio_595_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TrioEnemyStep(self, other, *TrioEnemyRowOf(res::obj_enemy_trio_595));
}

// The draw events differ only in the constant they hand to EnemyDraw, and those constants differ
// only in their sprite.
void obj_enemy_trio_592_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, trio_enemies::kTrio592Draw);
}
void obj_enemy_trio_593_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, trio_enemies::kTrio593Draw);
}
void obj_enemy_trio_595_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, trio_enemies::kTrio595Draw);
}

} // namespace gml
