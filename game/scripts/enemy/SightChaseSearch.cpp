/*
 * Turns what an enemy can see into its next ai_state. Looks test the line of sight at intervals,
 * chases steer and attack and then re-test on the spot, and searches test while a path is
 * followed. The result goes through in_sight: 0 is clear sight and leads to attack, 2 is sight
 * through a window, 1 is neither. Looks and searches share alert_timer, and the chases clear it so
 * that whichever runs next tests at once.
 */
#include "game/scripts/enemy/SightChaseSearch.h"

#include <cstdint>

#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/Gunfire.h"
#include "game/scripts/enemy/PathsToPoints.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace sight_helpers {

// After a test the timer holds 30, so the next 30 calls only count down and the 31st tests again;
// a search does the same with 20.
constexpr int32_t kLookInterval = 30;
constexpr int32_t kSearchInterval = 20;
constexpr double kStandingSight = 220;
constexpr double kStandingSightUnderMask18 = 100;
constexpr int32_t kFirstSightReaction = 15;
constexpr int32_t kResightReaction = 10;
constexpr double kTurnStep = 10;

constexpr double kArmedNear = 80;
constexpr double kArmedPush = 0.25;
constexpr double kArmedTop = 3;
// Taken off the speed on each call inside the near distance, so an enemy arriving at speed 3 needs
// 12 calls to stop.
constexpr double kBrake = 0.25;
constexpr double kMeleeNear = 12;
constexpr double kMeleePush = 0.5;
constexpr double kMeleeTop = 3;
constexpr double kDogNear = 4;
constexpr double kDogPush = 0.5;
constexpr double kDogTop = 5;
constexpr double kWindowPathBeyond = 280;
constexpr double kSearchFoundSpeed = 2;

enum class SightTest { Plain, Stepped };

struct Look {
    SightTest test;
    // Whether seeing the player through a window also stops the path being followed.
    bool endsPathAtWindow;
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
double PlayerX() { return FirstInstanceValue(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstInstanceValue(obj_player_parent, kSlot_y).ToReal(); }
double Dist(GMLObjectInstance* self, double x, double y)
{
    return point_distance(Real(self, kSlot_x), Real(self, kSlot_y), x, y);
}
double Dir(GMLObjectInstance* self, double x, double y)
{
    return point_direction(Real(self, kSlot_x), Real(self, kSlot_y), x, y);
}
// path_index is negative while the instance follows no path.
bool FollowsPath(GMLObjectInstance* self) { return Var(self, kSlot_path_index).ToInt() >= 0; }

// in_sight := the sight test's result (the test writes it too).
int32_t Sight(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
              const GMLVarHandle& step, SightTest test = SightTest::Plain)
{
    GMLVarHandle result;
    if (test == SightTest::Stepped)
        check_line_of_sight_stepped(result, self, other, tx, ty, step);
    else
        check_line_of_sight(result, self, other, tx, ty, step);
    Var(self, kSlot_in_sight) = result;
    return result.ToInt();
}

GMLVarHandle TurnToward(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& angle, double target)
{
    return scr_turn_toward_angle(self, other, angle, GMLVarHandle(target), GMLVarHandle(kTurnStep));
}

// A standing enemy takes its walking sprite.
void WalkIfStanding(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A reference to the slot, so the assignment below changes the enemy's sprite itself.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (scr_is_enemy_idle_sprite(self, other, sprite) == 1)
        sprite = scr_enemy_walk_sprite(self, other, sprite);
}

// Only starts the reaction countdown on clear sight and leaves ai_state alone, whereas sight
// through a window switches to state 2 immediately.
void LookFor(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
             const GMLVarHandle& step, Look look)
{
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    if (alertTimer > 0) {
        alertTimer -= 1;
        return;
    }
    GMLVarHandle& range = Var(self, kSlot_player_distance);
    // player_distance receives the limit for this look, not a measured distance.
    range = Global(kGlobal_mask_number) == 18 ? kStandingSightUnderMask18 : kStandingSight;
    int32_t seen = 1;
    // The test is skipped only for an enemy that is out of range, on no path and not moving. One
    // standing 300 px away gets in_sight 1 untested; the same enemy walking is tested at that
    // distance.
    if (Dist(self, tx.ToReal(), ty.ToReal()) < range.ToReal() || FollowsPath(self) || Var(self, kSlot_speed) > 0)
        seen = Sight(self, other, tx, ty, step, look.test);
    else
        Var(self, kSlot_in_sight) = 1;
    // -1 means no countdown is running; without this check each later look would restart it.
    if (seen == 0 && Var(self, kSlot_reaction_timer) == -1)
        Var(self, kSlot_reaction_timer) = kFirstSightReaction;
    if (seen == 2) {
        if (look.endsPathAtWindow)
            path_end(GMLVarHandle(self));
        Var(self, kSlot_ai_state) = 2;
    }
    alertTimer = kLookInterval;
}

// The search path's end: the enemy stands where it ended.
void EndSearchAtPathEnd(GMLObjectInstance* self, GMLObjectInstance* other, bool stands)
{
    // A path_position of 1 is the path's end; anything short of it leaves the search running.
    if (Var(self, kSlot_path_position) != 1)
        return;
    path_end(GMLVarHandle(self));
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_enemy_flag_190) = 1;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = 0.2;
    if (stands) {
        GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
        sprite = scr_enemy_idle_sprite(self, other, sprite);
    }
}

// Runs the timed test for guards and dogs alike. A result of 2 has no branch here;
// scr_enemy_search_window is the one that answers it. Since the timer returns early, arrival at
// the path's end is also noticed only on a testing call.
void Search(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
            const GMLVarHandle& step, bool stands)
{
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    if (alertTimer > 0) {
        alertTimer -= 1;
        return;
    }
    const int32_t seen = Sight(self, other, tx, ty, step);
    if (seen == 0) {
        path_end(GMLVarHandle(self));
        Var(self, kSlot_ai_state) = 1;
        // Speed and direction are set together so that the enemy is already moving at the target
        // when the chase takes over.
        Var(self, kSlot_speed) = kSearchFoundSpeed;
        Var(self, kSlot_direction) = Dir(self, tx.ToReal(), ty.ToReal());
    }
    if (seen == 1) {
        // Nothing seen and no path left to follow: the enemy gives up and walks on at speed 1 in a
        // direction rounded to tens, for example 134 to 130.
        if (!FollowsPath(self)) {
            Var(self, kSlot_ai_state) = 0;
            GMLVarHandle& direction = Var(self, kSlot_direction);
            direction = round(direction.ToReal() * 0.1) * 10;
            Var(self, kSlot_speed) = 1;
        } else {
            Var(self, kSlot_active) = 1;
        }
    }
    EndSearchAtPathEnd(self, other, stands);
    alertTimer = kSearchInterval;
}

} // namespace sight_helpers

// ---- Looks ----

void scr_enemy_look(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                    const GMLVarHandle& ty, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_look")) {
        (*fake)(self, other, {tx, ty, step});
        return;
    }
    using namespace sight_helpers;
    // The one look that drops its path when it sees the player through a window.
    LookFor(self, other, tx, ty, step, {SightTest::Plain, true});
}

void scr_enemy_look_b(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                      const GMLVarHandle& ty, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_look_b")) {
        (*fake)(self, other, {tx, ty, step});
        return;
    }
    using namespace sight_helpers;
    // Here the path keeps running after the switch to state 2.
    LookFor(self, other, tx, ty, step, {SightTest::Plain, false});
}

void scr_dog_look(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
                  const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_dog_look")) {
        (*fake)(self, other, {tx, ty, step});
        return;
    }
    using namespace sight_helpers;
    // Differs from the second look only in using the stepped sight test.
    LookFor(self, other, tx, ty, step, {SightTest::Stepped, false});
}

// ---- The re-test and the chases ----

void scr_enemy_recheck_sight(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                             const GMLVarHandle& ty, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_recheck_sight")) {
        (*fake)(self, other, {tx, ty, step});
        return;
    }
    using namespace sight_helpers;
    // There is no timer here: each call tests, so a chase learns in the same step that the player
    // is lost.
    const int32_t seen = Sight(self, other, tx, ty, step);
    if (seen == 0) {
        Var(self, kSlot_ai_state) = 1;
        Var(self, kSlot_reaction_timer) = kResightReaction;
    }
    if (seen == 2)
        Var(self, kSlot_ai_state) = 2;
    if (seen == 1) {
        Var(self, kSlot_speed) = 0;
        // State 3 has to be set before the path request, which is declared to fall back to state 0
        // when there is no path; set afterwards, it would overwrite that.
        Var(self, kSlot_ai_state) = 3;
        scr_enemy_path_to_point(self, other, Var(self, kSlot_path), tx, ty);
    }
}

// Beyond 80 px the enemy accelerates and its aim follows the target exactly; closer in it brakes
// and turns by steps, with its direction tied to the aim. The argument n is not read.
void scr_enemy_chase_and_shoot(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                               const GMLVarHandle& ty, const GMLVarHandle& n, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_chase_and_shoot")) {
        (*fake)(self, other, {tx, ty, n, step});
        return;
    }
    using namespace sight_helpers;
    WalkIfStanding(self, other);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    GMLVarHandle& aim = Var(self, kSlot_wander_direction);
    const double toTarget = Dir(self, tx.ToReal(), ty.ToReal());
    if (Dist(self, tx.ToReal(), ty.ToReal()) > kArmedNear) {
        // The push is added to the present motion, so the enemy swings round in a curve when the
        // target changes side. The cap below then limits the speed and keeps the direction.
        motion_add(GMLVarHandle(self), GMLVarHandle(other), toTarget, kArmedPush);
        if (speed > kArmedTop)
            speed = kArmedTop;
        aim = Dir(self, tx.ToReal(), ty.ToReal());
    } else {
        if (speed > 0)
            speed -= kBrake;
        aim = TurnToward(self, other, aim, Dir(self, tx.ToReal(), ty.ToReal()));
        Var(self, kSlot_direction) = aim;
    }
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    // The countdown is done here and the shot is called only once it has run out, so FireGun finds
    // no delay left and fires in this call. Calling it on every step as well would count twice as
    // fast.
    if (delay > 0)
        delay -= 1;
    else
        scr_enemy_shoot(self, other);
    Var(self, kSlot_alert_timer) = 0;
    // Last on purpose: a lost player makes it zero the speed and request a path, which steering
    // after it would disturb.
    scr_enemy_recheck_sight(self, other, tx, ty, step);
}

// Only moves the enemy; no blow is struck here. It uses the same brake as the armed chase, but
// turns direction itself and leaves wander_direction alone.
void scr_enemy_chase_melee(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                           const GMLVarHandle& ty, const GMLVarHandle& n, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_chase_melee")) {
        (*fake)(self, other, {tx, ty, n, step});
        return;
    }
    using namespace sight_helpers;
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (Dist(self, tx.ToReal(), ty.ToReal()) > kMeleeNear) {
        motion_add(GMLVarHandle(self), GMLVarHandle(other), Dir(self, tx.ToReal(), ty.ToReal()), kMeleePush);
        if (speed > kMeleeTop)
            speed = kMeleeTop;
    } else {
        if (speed > 0)
            speed -= kBrake;
        GMLVarHandle& direction = Var(self, kSlot_direction);
        direction = TurnToward(self, other, direction, Dir(self, tx.ToReal(), ty.ToReal()));
    }
    Var(self, kSlot_alert_timer) = 0;
    scr_enemy_recheck_sight(self, other, tx, ty, step);
}

void scr_dog_chase(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
                   const GMLVarHandle& n, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_dog_chase")) {
        (*fake)(self, other, {tx, ty, n, step});
        return;
    }
    using namespace sight_helpers;
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (Dist(self, tx.ToReal(), ty.ToReal()) > kDogNear) {
        const GMLVarHandle me(self);
        // The dog runs at the player itself, whatever point it was given.
        motion_add(me, GMLVarHandle(other), Dir(self, PlayerX(), PlayerY()), kDogPush);
        if (speed > kDogTop)
            speed = kDogTop;
        const double x = Real(self, kSlot_x);
        const double y = Real(self, kSlot_y);
        GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
        GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
        // Each axis is tested alone from the present position, so the dog bounces off what it
        // would hit. With hspeed 4 against a wall to the right, hspeed becomes -4 and vspeed is
        // kept.
        if (!place_free(me, GMLVarHandle(other), x + hspeed.ToReal(), y))
            hspeed = -hspeed.ToReal();
        if (!place_free(me, GMLVarHandle(other), x, y + vspeed.ToReal()))
            vspeed = -vspeed.ToReal();
    } else if (speed > 0) {
        // Within 4 px of the given point the dog stops dead instead of braking.
        speed = 0;
    }
    Var(self, kSlot_alert_timer) = 0;
    scr_enemy_recheck_sight(self, other, tx, ty, step);
}

// The distances are measured to the given point, but the path, the far aim and the re-test use the
// player's own position. Neither n nor step is read.
void scr_enemy_shoot_through_window(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                                    const GMLVarHandle& ty, const GMLVarHandle& n, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_shoot_through_window")) {
        (*fake)(self, other, {tx, ty, n, step});
        return;
    }
    using namespace sight_helpers;
    // An enemy without rounds leaves before the re-test, so this call changes neither its state
    // nor its motion.
    if (!(Var(self, kSlot_ammo) > 0))
        return;
    const GMLVarHandle playerX(PlayerX());
    const GMLVarHandle playerY(PlayerY());
    // Too far to shoot: it requests a path toward the player and skips both the shot and the
    // re-test.
    if (Dist(self, tx.ToReal(), ty.ToReal()) > kWindowPathBeyond) {
        scr_enemy_path_to_point(self, other, Var(self, kSlot_path), playerX, playerY);
        return;
    }
    Var(self, kSlot_speed) = 0;
    GMLVarHandle& aim = Var(self, kSlot_wander_direction);
    // Between 80 and 280 px the aim jumps straight to the player; at 80 or less it turns by steps.
    if (Dist(self, tx.ToReal(), ty.ToReal()) > kArmedNear)
        aim = Dir(self, playerX.ToReal(), playerY.ToReal());
    else
        aim = TurnToward(self, other, aim, Dir(self, tx.ToReal(), ty.ToReal()));
    Var(self, kSlot_direction) = aim;
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
    } else {
        // The sprite must change before the shot, because scr_enemy_shoot finds the gun by the
        // sprite worn at that moment.
        WalkIfStanding(self, other);
        scr_enemy_shoot(self, other);
    }
    // The sight step is fixed at 4 here, whatever the caller passed.
    scr_enemy_recheck_sight(self, other, playerX, playerY, GMLVarHandle(4));
}

// ---- Searches ----

void scr_enemy_search(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                      const GMLVarHandle& ty, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_search")) {
        (*fake)(self, other, {tx, ty, step});
        return;
    }
    using namespace sight_helpers;
    Search(self, other, tx, ty, step, true);
}

void scr_dog_search(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
                    const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_dog_search")) {
        (*fake)(self, other, {tx, ty, step});
        return;
    }
    using namespace sight_helpers;
    // The dog goes through the same search but keeps its sprite when the path ends.
    Search(self, other, tx, ty, step, false);
}

// Unlike the common search, it sets no speed or direction when the player is found, and does
// nothing special when nothing is seen.
void scr_enemy_search_window(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                             const GMLVarHandle& ty, const GMLVarHandle& step)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_search_window")) {
        (*fake)(self, other, {tx, ty, step});
        return;
    }
    using namespace sight_helpers;
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    if (alertTimer > 0) {
        alertTimer -= 1;
        return;
    }
    Sight(self, other, tx, ty, step);
    Var(self, kSlot_image_speed) = 0.2;
    if (Var(self, kSlot_in_sight) == 0) {
        path_end(GMLVarHandle(self));
        Var(self, kSlot_ai_state) = 1;
    }
    EndSearchAtPathEnd(self, other, true);
    // Checked after the path's end so that seeing the player through a window wins: on a step
    // where both happen, state 2 replaces the 0 just written.
    if (Var(self, kSlot_in_sight) == 2) {
        Var(self, kSlot_ai_state) = 2;
        path_end(GMLVarHandle(self));
    }
    alertTimer = kSearchInterval;
}

} // namespace gml
