/*
 * Runs one step of an enemy's AI. A script name picks a row of the table, and RunRow works through
 * the row's variants in a fixed order: start values, the unarmed branch, state 0, the missing
 * player, then states 1, 2 and 3. The state is kept in the instance's ai_state and tested again at
 * each stage, so a change made by one stage can take effect later in the same step. The window
 * group is shared by the whole game, so RunRow releases it on each way out. scr_enemy_ai_320 uses
 * no row and tells its two phases apart by its sprite.
 */
#include "game/scripts/enemy/EnemyStateMachine.h"

#include <cstring>

#include "game/dialogue/DialogueStart.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/Gunfire.h"
#include "game/scripts/enemy/PathsToPoints.h"
#include "game/scripts/enemy/SightChaseSearch.h"
#include "game/scripts/enemy/WallAvoidance.h"
#include "game/scripts/enemy/WeaponSeeking.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace state_machine {

using A = StartAnim;
using U = Unarmed;
using S = Seeker;
using L = LookKind;
using R = Reaction;
using St = Standing;
using I = IdleMove;
using P = PathAnim;
using G = NoPlayer;
using K = Blow;
using At = Attack;
using Wn = WindowState;
using Se = SearchKind;

// Columns: script; prologue (window group solid, W, start animation); unarmed (variant, sprite, seeker); look
// (kind, guarded), reaction, standing, K; idle movement, path animation, missing player; states 1 to 3 (attack,
// blow, strike range, blow image_speed, state 2, state 3).
const EnemyStateRow kRows[] = {
    {"scr_enemy_ai_parent", true, false, A::Always,
     U::Bounce, &spr_34, S::Seek, L::Look, false, R::CheckThenCount, St::StopAndEnd, false,
     I::PathEnd, P::Middle, G::None, At::Armed, K::None, 0, 0, Wn::Armed, Se::Search},
    {"scr_enemy_ai_347", false, false, A::Always,
     U::Bounce, &spr_627, S::SeekB, L::Look, false, R::CheckThenCount, St::StopAndEnd, false,
     I::PathEnd, P::TrailingPathOnly, G::None, At::Armed, K::None, 0, 0, Wn::Armed, Se::Search},
    {"scr_enemy_ai_30", false, false, A::Always,
     U::SeekOnly, &spr_34, S::Seek, L::Look, false, R::CheckThenCount, St::StopAndEnd, false,
     I::Post, P::Middle, G::None, At::Armed, K::None, 0, 0, Wn::Armed, Se::SearchWindow},
    {"scr_enemy_ai_348", false, false, A::Always,
     U::SeekOnly, &spr_627, S::SeekB, L::Look, false, R::CheckThenCount, St::StopAndEnd, false,
     I::PostAfterPath, P::TrailingPathOnly, G::None, At::Armed, K::None, 0, 0, Wn::Armed, Se::Search},
    {"scr_enemy_ai_28", false, true, A::Always,
     U::BounceAhead, &spr_34, S::Seek, L::Look, true, R::CheckThenCount, St::StopAndEnd, false,
     I::PatrolHome, P::Middle, G::Slow, At::Armed, K::None, 0, 0, Wn::Armed, Se::SearchWindow},
    {"scr_enemy_ai_346", false, true, A::WhileMoving,
     U::SeekHoldingState0, &spr_34, S::Seek, L::LookB, true, R::CountThenCheck, St::StopAndGoOn, false,
     I::Patrol, P::Middle, G::Free, At::Armed, K::None, 0, 0, Wn::Path, Se::Search},
    {"scr_enemy_ai_159", false, true, A::None,
     U::SeekOnly, &spr_34, S::Seek, L::Look, true, R::CheckThenCount, St::StopAndEnd, false,
     I::Wall, P::None, G::Calm, At::Armed, K::None, 0, 0, Wn::Armed, Se::SearchWindow},
    {"scr_enemy_ai_649", false, true, A::None,
     U::None, nullptr, S::None, L::Look, true, R::CheckThenCount, St::StopAndEnd, false,
     I::WallReversing, P::None, G::Calm, At::Armed, K::None, 0, 0, Wn::Armed, Se::SearchWindow},
    {"scr_dog_ai", false, false, A::Always,
     U::None, nullptr, S::None, L::Dog, true, R::Immediate, St::None, false,
     I::Wall, P::Middle, G::CalmAndFree, At::Dog, K::None, 0, 0, Wn::DogPath, Se::Dog},
    {"scr_enemy_ai_37", false, true, A::None,
     U::SeekHoldingState0, &spr_34, S::Seek, L::LookB, true, R::CountThenCheck, St::StopAndGoOn, true,
     I::Patrol, P::Trailing, G::ResetAndFree, At::Melee, K::Own, 18, 1, Wn::Path, Se::Search},
    {"scr_enemy_ai_349", false, true, A::WhileMoving,
     U::SeekHoldingState0, &spr_627, S::Seek, L::LookB, true, R::CountThenCheck, St::StopAndGoOn, true,
     I::Patrol, P::Middle, G::Free, At::Melee, K::Own, 18, 1, Wn::Path, Se::Search},
    {"scr_enemy_ai_162", false, false, A::Always,
     U::None, nullptr, S::None, L::LookB, true, R::CheckThenCount, St::StopAndEnd, false,
     I::Patrol, P::Middle, G::Free, At::Melee, K::Sprite340, 24, 0.5, Wn::Path, Se::Search},
    {"scr_enemy_ai_392", false, false, A::Always,
     U::None, nullptr, S::None, L::LookB, true, R::CheckThenCount, St::StopAndEnd, false,
     I::Patrol, P::Middle, G::Free, At::Melee, K::Sprite719, 24, 1, Wn::Path, Se::Search},
    {"scr_enemy_ai_40", false, true, A::None,
     U::SeekOnly, &spr_34, S::Seek, L::LookB, true, R::CountThenCheck, St::StopSlowAndEnd, true,
     I::PostAlways, P::Trailing, G::Free, At::Melee, K::Own, 18, 1, Wn::Path, Se::Search},
    {"scr_enemy_ai_350", false, true, A::Always,
     U::SeekOnly, &spr_627, S::Seek, L::LookB, true, R::CountThenCheck, St::StopSlowAndEnd, true,
     I::PostAlways, P::Middle, G::Free, At::Melee, K::Own, 18, 1, Wn::Path, Se::Search},
    {"scr_enemy_ai_298", false, true, A::None,
     U::SeekOnly, &spr_544, S::Boss, L::LookB, true, R::CountThenCheck, St::StopSlowAndEnd, true,
     I::PostAlwaysInState0, P::Trailing, G::Free, At::Melee, K::Own, 18, 1, Wn::Path, Se::Search},
};

// Steps and distances of the common step.
constexpr double kSightStep = 4;
constexpr double kUnused = 10; // the chase helpers' n, which they do not read
// Compared with >, so an enemy exactly 4 px from its post still counts as being there.
constexpr double kAtPost = 4;
// A factor on the speed, not a distance: with hspeed 1.5 the probe lies 6 px away.
constexpr double kUnarmedProbe = 4;
// Also a factor; FollowWall sets speed 1 before it probes.
constexpr double kWallProbe = 8;
// Counted down only by Strike, so the wait stands still while the enemy is outside state 1.
constexpr int32_t kBlowDelay = 30;
// Each value lasts 20 steps of pure countdown, so the search itself runs on every 21st step spent
// in state 3.
constexpr int32_t kDogSearchInterval = 20;
constexpr int32_t kDogBlindMask = 8;

// obj_enemy_649's shot at the other enemies: the player's own bullet, 32 px ahead, without recoil.
constexpr double kTargetRange = 120;
const GunKind k649Shot{"649's shot", {nullptr, nullptr, nullptr}, &snd_10, &obj_player_bullet, 1, 32, 10, 12, 4,
                       5, -1, 3, 10, true, true, false, &spr_51, 5, 5};

// obj_enemy_320: how near behind it a player is noticed; its walking and noticing sprites.
constexpr double kNoticeRange = 120;
constexpr double kTurnStep = 10;
// At 0.15 a step, frame 0 needs about 40 steps to get here; the last addition may end slightly
// above 6.
constexpr double kLastNoticeFrame = 6;
constexpr double kNoticeFrameStep = 0.15;

// For reading only; code that has to write a variable keeps the reference that Var returns.
double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
double Dist(GMLObjectInstance* self, double x, double y)
{
    return point_distance(Real(self, kSlot_x), Real(self, kSlot_y), x, y);
}
double Dir(GMLObjectInstance* self, double x, double y)
{
    return point_direction(Real(self, kSlot_x), Real(self, kSlot_y), x, y);
}
// Nearest multiple of ten: 44 gives 40 and 47 gives 50. The result is not wrapped, so 357 gives
// 360, not 0.
double Round10(double angle) { return round(angle * 0.1) * 10; }
bool PlayerExists() { return instance_exists(obj_player_parent); }
// The counterpart of solid_group_enable in RunRow. It is called for rows that never enabled the
// group too, so no exit has to ask which kind of row it is.
void FreeWindows() { solid_group_disable(GMLVarHandle()); }

// Ties the frame rate to the walking speed: speed 3 gives 0.3 frames a step, and speed 0 freezes
// the picture.
void WalkAnim(GMLObjectInstance* self) { Var(self, kSlot_image_speed) = Real(self, kSlot_speed) * 0.1; }
void PathAnimation(GMLObjectInstance* self)
{
    // A negative path_index means no path is being followed. On a path the movement comes from
    // path_speed, so WalkAnim's value would not match it.
    if (Var(self, kSlot_path_index).ToInt() >= 0)
        Var(self, kSlot_image_speed) = Real(self, kSlot_path_speed) * 0.1;
}

bool Free(GMLObjectInstance* self, double x, double y)
{
    // The instance stands in for both self and other of the built-in.
    const GMLVarHandle me(self);
    return place_free(me, me, x, y);
}

// The unarmed enemy's bounce: each axis reverses where 4 steps of it would meet something.
void Bounce(GMLObjectInstance* self)
{
    // Both axes are probed from the same position and each alone, so a wall at the side turns back
    // only hspeed. At x = 100 with hspeed 2 the probe is at 108; if that is blocked, hspeed
    // becomes -2 and vspeed stays.
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    if (!Free(self, x + kUnarmedProbe * hspeed.ToReal(), y))
        hspeed = -hspeed.ToReal();
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    if (!Free(self, x, y + kUnarmedProbe * vspeed.ToReal()))
        vspeed = -vspeed.ToReal();
}

void Seek(GMLObjectInstance* self, GMLObjectInstance* other, Seeker seeker)
{
    switch (seeker) {
    case Seeker::Seek: scr_enemy_seek_weapon(self, other); break;
    case Seeker::SeekB: scr_enemy_seek_weapon_b(self, other); break;
    case Seeker::Boss: scr_boss_seek_weapon(self, other); break;
    case Seeker::None: break;
    }
}

// Takes the place of states 0 to 3 for as long as the enemy wears the row's unarmed sprite.
// SeekOnly and SeekHoldingState0 have no case of their own, as they leave the movement to the seek
// helper.
void WhileUnarmed(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row)
{
    switch (row.unarmed) {
    case Unarmed::Bounce:
        WalkAnim(self);
        Bounce(self);
        break;
    case Unarmed::BounceAhead:
        WalkAnim(self);
        // BounceAhead first asks about the spot that both speed components lead to together. While
        // that is free, a wall beside the course that only one axis alone would touch turns
        // nothing back.
        if (!Free(self, Real(self, kSlot_x) + kUnarmedProbe * Real(self, kSlot_hspeed),
                  Real(self, kSlot_y) + kUnarmedProbe * Real(self, kSlot_vspeed)))
            Bounce(self);
        break;
    default: break;
    }
    // Comes after the bounce, so the helper has the last word on the movement.
    Seek(self, other, row.seeker);
    // Set after the seek so that no state left by the helper survives: once the sprite changes,
    // the enemy starts again from state 0.
    if (row.unarmed == Unarmed::SeekHoldingState0)
        Var(self, kSlot_ai_state) = 0;
}

void LookAround(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row, const GMLVarHandle& px,
                const GMLVarHandle& py)
{
    const GMLVarHandle step(kSightStep);
    // Rows without this guard look even when there is no player, using whatever FirstInstanceValue
    // returned for px and py.
    if (row.lookNeedsPlayer && !PlayerExists())
        return;
    switch (row.look) {
    case LookKind::Look: scr_enemy_look(self, other, px, py, step); break;
    case LookKind::LookB: scr_enemy_look_b(self, other, px, py, step); break;
    case LookKind::Dog:
        // With this mask number the dog does not look at all; it is only marked active.
        if (Global(kGlobal_mask_number) == kDogBlindMask)
            Var(self, kSlot_active) = 1;
        else
            scr_dog_look(self, other, px, py, step);
        break;
    }
}

// Turns a running reaction_timer into the change to state 1. A timer of -1 or below is idle; only
// values above that count. The test is for exactly 0, so the timer has to hold whole numbers.
void CountReaction(GMLObjectInstance* self, Reaction reaction)
{
    GMLVarHandle& timer = Var(self, kSlot_reaction_timer);
    // The path is ended first, or it would go on carrying the enemy along its old route during the
    // chase.
    auto attack = [self] {
        path_end(GMLVarHandle(self));
        Var(self, kSlot_ai_state) = 1;
    };
    // Cuts any wait down to 0, so the check further down attacks in this very step and then leaves
    // the timer idle at -1.
    if (reaction == Reaction::Immediate && timer > 0)
        timer = 0;
    if (!(timer > -1))
        return;
    // A timer of 2 attacks on the second step (2 to 1, 1 to 0). The 0 left behind falls to -1 the
    // next time state 0 runs, without a second attack, and a timer that starts at 0 never attacks.
    if (reaction == Reaction::CountThenCheck) {
        timer -= 1;
        if (timer == 0)
            attack();
    } else {
        // Here a timer of 2 attacks on the third step: 2 to 1, 1 to 0, then the check finds 0 and
        // the timer goes idle. A timer that starts at 0 attacks at once.
        if (timer == 0)
            attack();
        timer -= 1;
    }
}

// Switches between two ways of walking by enemy_flag_190: at 1 the enemy goes straight until
// something is ahead, at 0 a wall helper steers it.
void FollowWall(GMLObjectInstance* self, GMLObjectInstance* other, IdleMove idle)
{
    GMLVarHandle& straight = Var(self, kSlot_enemy_flag_190);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    if (straight == 0) {
        // A standing enemy is set going and marked for straight walking, but the wall helper below
        // still runs in this step; the straight branch can take over from the next one.
        if (speed == 0) {
            speed = 1;
            direction = Round10(direction.ToReal());
            straight = 1;
            Var(self, kSlot_enemy_flag_179) = 0;
        }
        if (idle == IdleMove::WallReversing)
            scr_enemy_follow_wall_reversing(self, other);
        else
            scr_enemy_follow_wall(self, other);
        return;
    }
    speed = 1;
    Var(self, kSlot_enemy_flag_179) = 0;
    direction = Round10(direction.ToReal());
    // Off the four main directions the heading turns by 10 degrees a step. With enemy_array_126 at
    // 1, a heading of 70 becomes 80, then 90, where 90 / 90 leaves no fraction and the turning
    // stops. Rounding to tens beforehand is what makes it land exactly on a multiple of 90.
    if (abs(frac(direction.ToReal() / 90)) > 0)
        direction += Var(self, kSlot_enemy_array_126) * 10;
    // Something within eight steps ahead ends the straight walk; from the next step on the wall
    // helper steers.
    if (!Free(self, Real(self, kSlot_x) + kWallProbe * Real(self, kSlot_hspeed),
              Real(self, kSlot_y) + kWallProbe * Real(self, kSlot_vspeed)))
        straight = 0;
}

void IdleMovement(GMLObjectInstance* self, GMLObjectInstance* other, IdleMove idle)
{
    const GMLVarHandle& path = Var(self, kSlot_path);
    const bool awayFromPost = Dist(self, Real(self, kSlot_copy_x), Real(self, kSlot_copy_y)) > kAtPost;
    switch (idle) {
    case IdleMove::PathEnd:
        // Position 1 is the end of the path. Ending it there resets path_index, which other code
        // reads as "no path".
        if (Var(self, kSlot_path_position) == 1)
            path_end(GMLVarHandle(self));
        break;
    case IdleMove::Post:
        // Waits until no path is running, so a way home already under way is not started over in
        // each step.
        if (awayFromPost && Var(self, kSlot_path_index).ToInt() < 0)
            scr_enemy_path_home(self, other, path);
        break;
    case IdleMove::PostAfterPath:
        // Here the old path must have been walked to its end before it is replaced by the way
        // home.
        if (awayFromPost && Var(self, kSlot_path_position) == 1) {
            path_end(GMLVarHandle(self));
            scr_enemy_path_home(self, other, path);
        }
        break;
    case IdleMove::PostAlways:
        // No wait for a running path: the way home is requested anew in each step spent away from
        // the post.
        if (awayFromPost)
            scr_enemy_path_home(self, other, path);
        break;
    case IdleMove::PostAlwaysInState0:
        // CountReaction has run by now and may have set state 1; the state is checked so that no
        // way home is started over a fresh attack.
        if (awayFromPost && Var(self, kSlot_ai_state) == 0)
            scr_enemy_path_home(self, other, path);
        break;
    case IdleMove::Patrol:
        // Speed and heading are forced in each step, so anything that slowed or tilted the enemy
        // is undone before the patrol step.
        Var(self, kSlot_speed) = 1;
        Var(self, kSlot_direction) = Round10(Real(self, kSlot_direction));
        scr_enemy_patrol_step(self, other);
        break;
    case IdleMove::PatrolHome:
        // Only a standing enemy is restarted, in its home direction; a moving one keeps its speed
        // and heading.
        if (Var(self, kSlot_speed) == 0) {
            Var(self, kSlot_speed) = 1;
            Var(self, kSlot_direction) = Var(self, kSlot_home_direction);
        }
        scr_enemy_patrol_step(self, other);
        break;
    case IdleMove::Wall:
    case IdleMove::WallReversing: FollowWall(self, other, idle); break;
    }
}

// State 0. False when the script ends here (a standing enemy of the types that stop).
bool Unaware(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row, const GMLVarHandle& px,
             const GMLVarHandle& py)
{
    // Looking comes before counting, so a timer started by the look is already counted in this
    // step.
    LookAround(self, other, row, px, py);
    CountReaction(self, row.reaction);
    // Decided by the sprite, not by the speed: an enemy with an idle sprite is halted and gets a
    // slow idle animation in place of the rate set by WalkAnim.
    if (row.standing != Standing::None &&
        scr_is_enemy_idle_sprite(self, other, Var(self, kSlot_sprite_index)) == 1) {
        Var(self, kSlot_speed) = 0;
        Var(self, kSlot_image_speed) = row.standing == Standing::StopSlowAndEnd ? 0.15 : 0.2;
        // Ends the step even if CountReaction has just set state 1; the attack then begins in the
        // next step. The idle movement is skipped too.
        if (row.standing != Standing::StopAndGoOn)
            return false;
    }
    // Lets a swing begun in state 1 play on at one frame a step after the enemy has fallen back to
    // state 0.
    if (row.strikeAnim && scr_enemy_is_attacking(self, other, Var(self, kSlot_sprite_index)) == 1)
        Var(self, kSlot_image_speed) = 1;
    IdleMovement(self, other, row.idle);
    return true;
}

// The missing player's variants. False when the script ends here.
bool PlayerMissing(GMLObjectInstance* self, NoPlayer variant)
{
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    switch (variant) {
    case NoPlayer::None: return true;
    case NoPlayer::Slow:
        state = 0;
        // Takes off the chase's pace but never speeds up a slower or standing enemy.
        if (Var(self, kSlot_speed) > 1)
            Var(self, kSlot_speed) = 1;
        break;
    case NoPlayer::Calm:
    case NoPlayer::CalmAndFree:
        // Acts only on an enemy that was busy. One already in state 0 keeps its flag, so its walk
        // along a wall is not interrupted; the others resume with a straight walk.
        if (state > 0) {
            Var(self, kSlot_enemy_flag_190) = 1;
            state = 0;
        }
        break;
    case NoPlayer::ResetAndFree:
        // Drops a countdown still running, which would otherwise lead to an attack later.
        Var(self, kSlot_reaction_timer) = -1;
        state = 0;
        break;
    case NoPlayer::Free: state = 0; break;
    }
    return false;
}

// One melee blow at most, once the delay has run out and the player is nearer than the row's
// strike range.
void Strike(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row, double px, double py)
{
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    // The step that brings the delay to 0 still returns, so a delay of 30 costs 30 steps and the
    // next blow can fall on the 31st.
    if (delay > 0) {
        delay -= 1;
        return;
    }
    if (!(Dist(self, px, py) < row.strikeRange))
        return;
    sound_play(choose(snd_3, snd_4).ToSound());
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    switch (row.blow) {
    case Blow::Own:
        // The attack sprite is looked up from a walking sprite, so an idle one is translated
        // first.
        if (scr_is_enemy_idle_sprite(self, other, sprite) == 1)
            sprite = scr_enemy_walk_sprite(self, other, sprite);
        sprite = scr_enemy_attack_sprite(self, other, sprite);
        break;
    case Blow::Sprite340: sprite = spr_340; break;
    case Blow::Sprite719: sprite = spr_719; break;
    case Blow::None: break;
    }
    // The swing starts at its second frame, as frames count from 0.
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_image_speed) = row.blowSpeed;
    delay = kBlowDelay;
}

void Attacking(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row, const GMLVarHandle& px,
               const GMLVarHandle& py)
{
    const GMLVarHandle n(kUnused);
    const GMLVarHandle step(kSightStep);
    switch (row.attack) {
    case Attack::Armed: scr_enemy_chase_and_shoot(self, other, px, py, n, step); break;
    case Attack::Melee:
        // The state is not read again between these two calls, so a blow can still land in the
        // step in which the chase leaves state 1.
        scr_enemy_chase_melee(self, other, px, py, n, step);
        Strike(self, other, row, px.ToReal(), py.ToReal());
        break;
    case Attack::Dog: scr_dog_chase(self, other, px, py, n, step); break;
    }
}

void ThroughWindow(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row,
                   const GMLVarHandle& px, const GMLVarHandle& py)
{
    if (row.window == WindowState::Armed) {
        scr_enemy_shoot_through_window(self, other, px, py, GMLVarHandle(kUnused), GMLVarHandle(kSightStep));
        return;
    }
    // RunRow tests for state 3 right after this, so the search can start in the same step and
    // state 2 lasts no longer than one.
    Var(self, kSlot_ai_state) = 3;
    if (row.window == WindowState::DogPath)
        scr_dog_path_to_point(self, other, Var(self, kSlot_path), px, py);
    else
        scr_enemy_path_to_point(self, other, Var(self, kSlot_path), px, py);
}

void Searching(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row, const GMLVarHandle& px,
               const GMLVarHandle& py)
{
    const GMLVarHandle step(kSightStep);
    switch (row.search) {
    case SearchKind::Search: scr_enemy_search(self, other, px, py, step); break;
    case SearchKind::SearchWindow: scr_enemy_search_window(self, other, px, py, step); break;
    case SearchKind::Dog: {
        // The dog's own search finds its timer running and only lowers it: the dog never looks in state 3.
        GMLVarHandle& timer = Var(self, kSlot_alert_timer);
        if (timer > 0) {
            timer -= 1;
            break;
        }
        timer = kDogSearchInterval;
        scr_dog_search(self, other, px, py, step);
        // Checked only on steps that searched. No path means the search led nowhere, so the dog
        // goes back to state 0 and walks straight on.
        if (Var(self, kSlot_path_index).ToInt() == -1) {
            Var(self, kSlot_enemy_flag_190) = 1;
            Var(self, kSlot_ai_state) = 0;
        }
        break;
    }
    }
}

// Trailing rows set image_speed here, after the states, and a running path overrides the walking
// rate. For Middle and None rows nothing is touched, so the rate of a blow stays.
void Epilogue(GMLObjectInstance* self, PathAnim pathAnim)
{
    FreeWindows();
    if (pathAnim == PathAnim::Trailing && Var(self, kSlot_speed) > 0)
        WalkAnim(self);
    if (pathAnim == PathAnim::Trailing || pathAnim == PathAnim::TrailingPathOnly)
        PathAnimation(self);
}

void RunRow(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row,
            void (*beforeUnarmed)(GMLObjectInstance*, GMLObjectInstance*))
{
    // From here until the exit, windows count as solid for the collision tests made by the stages
    // below.
    if (row.enablesWindows)
        solid_group_enable(GMLVarHandle());
    // Comes before the hook, so that obj_enemy_649 can still turn its aim from the movement to its
    // target.
    if (row.aimsAlongMotion)
        Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    // WhileMoving leaves a standing enemy's image_speed alone; WalkAnim would set it to 0 and
    // freeze the picture.
    if (row.startAnim == StartAnim::Always || (row.startAnim == StartAnim::WhileMoving && Var(self, kSlot_speed) > 0))
        WalkAnim(self);
    if (beforeUnarmed)
        beforeUnarmed(self, other);

    // The order of the two tests matters: rows with Unarmed::None have a null unarmedSprite, which
    // must not be dereferenced.
    if (row.unarmed != Unarmed::None && Var(self, kSlot_sprite_index) == *row.unarmedSprite) {
        WhileUnarmed(self, other, row);
        Epilogue(self, row.pathAnim);
        return;
    }
    // Read once, so each stage of this step works with the same player position.
    const GMLVarHandle px = FirstInstanceValue(obj_player_parent, kSlot_x);
    const GMLVarHandle py = FirstInstanceValue(obj_player_parent, kSlot_y);
    // Every early end frees the window group as the normal end does: left solid, windows would stop every later
    // collision test of the frame.
    if (Var(self, kSlot_ai_state) == 0 && !Unaware(self, other, row, px, py)) {
        FreeWindows();
        return;
    }
    // Placed before the chase, so that an attack or a blow can still set its own image_speed.
    if (row.pathAnim == PathAnim::Middle)
        PathAnimation(self);
    // Rows with NoPlayer::None carry on into states 1 to 3 even without a player.
    if (row.noPlayer != NoPlayer::None && !PlayerExists()) {
        PlayerMissing(self, row.noPlayer);
        FreeWindows();
        return;
    }
    // A reference, not a copy: each of the three tests sees what the stage before it did, so an
    // enemy can pass from 1 to 2 to 3 within one step.
    const GMLVarHandle& state = Var(self, kSlot_ai_state);
    if (state > 0 && state < 2)
        Attacking(self, other, row, px, py);
    if (state == 2)
        ThroughWindow(self, other, row, px, py);
    if (state == 3)
        Searching(self, other, row, px, py);
    Epilogue(self, row.pathAnim);
}

// obj_enemy_649's fire at the nearest other enemy, while that one lives.
void FireAtEnemies(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& target = Var(self, kSlot_target);
    if (instance_exists(obj_enemy_parent))
        instance_nearest(target, Real(self, kSlot_x), Real(self, kSlot_y), obj_enemy_parent.ToObject());
    // A target never set or already gone would be shot at as (0, 0).
    if (!instance_exists(target))
        return;
    GMLObjectInstance* enemy = target.ToInstance();
    const GMLVarHandle tx = Var(enemy, kSlot_x);
    const GMLVarHandle ty = Var(enemy, kSlot_y);
    // Sight is tested only within 120 px; farther away in_sight keeps its last value, which the
    // check below then uses.
    if (Dist(self, tx.ToReal(), ty.ToReal()) < kTargetRange) {
        GMLVarHandle seen;
        check_line_of_sight(seen, self, other, tx, ty, GMLVarHandle(kSightStep));
        Var(self, kSlot_in_sight) = seen;
    }
    // 0 is the result that allows a shot; any other value holds fire.
    if (Var(self, kSlot_in_sight) != 0)
        return;
    // Replaces the aim along the movement that RunRow set just before.
    Var(self, kSlot_wander_direction) = Dir(self, tx.ToReal(), ty.ToReal());
    FireGun(self, other, k649Shot, Real(self, kSlot_wander_direction));
}

void Run(const char* script, GMLObjectInstance* self, GMLObjectInstance* other,
         void (*beforeUnarmed)(GMLObjectInstance*, GMLObjectInstance*) = nullptr)
{
    // A fake registered under the script's name replaces the whole step, including the hook.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(script)) {
        (*fake)(self, other, {});
        return;
    }
    // The result is dereferenced at once, so each name passed to Run must have a row in kRows.
    RunRow(self, other, *EnemyStateRowOf(script), beforeUnarmed);
}

} // namespace state_machine

// A view of the static table, valid for as long as the program runs.
std::span<const EnemyStateRow> EnemyStateRows() { return state_machine::kRows; }

// Compares the names exactly and returns a pointer into the table, which the caller does not own,
// or null when no row has that name.
const EnemyStateRow* EnemyStateRowOf(const char* script)
{
    using namespace state_machine;
    for (const EnemyStateRow& row : kRows) {
        if (std::strcmp(row.script, script) == 0)
            return &row;
    }
    return nullptr;
}

// Runs a row directly, without the fake lookup and without a hook: with the row of obj_enemy_649
// there is no fire at other enemies.
void RunEnemyState(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row)
{
    state_machine::RunRow(self, other, row, nullptr);
}

// The only script whose row makes windows solid during its step.
void scr_enemy_ai_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_parent", self, other);
}

void scr_enemy_ai_347(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_347", self, other);
}

void scr_enemy_ai_30(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_30", self, other);
}

// Unlike scr_enemy_ai_30, it walks a path to its end before going home, and it searches without
// the window variant.
void scr_enemy_ai_348(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_348", self, other);
}

// The only row that slows down, rather than just calming, when the player is gone, and the only
// one that restarts in its home direction.
void scr_enemy_ai_28(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_28", self, other);
}

// An armed enemy that does not shoot in state 2: it takes a path to the player's position and goes
// on to search.
void scr_enemy_ai_346(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_346", self, other);
}

void scr_enemy_ai_159(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_159", self, other);
}

// Its fire at other enemies is passed in as the hook, so it happens in each state, before the
// states are run.
void scr_enemy_ai_649(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_649", self, other, &state_machine::FireAtEnemies);
}

// The only row that reacts without a wait and has no rule for idle sprites.
void scr_dog_ai(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_dog_ai", self, other);
}

void scr_enemy_ai_37(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_37", self, other);
}

void scr_enemy_ai_349(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_349", self, other);
}

void scr_enemy_ai_162(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_162", self, other);
}

void scr_enemy_ai_392(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_392", self, other);
}

void scr_enemy_ai_40(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_40", self, other);
}

void scr_enemy_ai_350(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_350", self, other);
}

// Like scr_enemy_ai_40, but it seeks weapons with the boss helper and goes back to its post only
// while still in state 0.
void scr_enemy_ai_298(GMLObjectInstance* self, GMLObjectInstance* other)
{
    state_machine::Run("scr_enemy_ai_298", self, other);
}

// With spr_560 it patrols and watches for the player; noticing one switches the sprite to spr_559,
// and from the next step on it only turns toward the player and plays the noticing frames.
void scr_enemy_ai_320(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_ai_320")) {
        (*fake)(self, other, {});
        return;
    }
    using namespace state_machine;
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const GMLVarHandle px = FirstInstanceValue(obj_player_parent, kSlot_x);
    const GMLVarHandle py = FirstInstanceValue(obj_player_parent, kSlot_y);
    // Taken before the patrol step, so it is the direction from where the enemy stood at the start
    // of the step.
    const GMLVarHandle toPlayer(Dir(self, px.ToReal(), py.ToReal()));
    if (sprite == spr_560) {
        scr_enemy_patrol_step(self, other);
        // saved_solid is scratch here: 1 when the player is not noticed, else the sight result.
        GMLVarHandle& noticed = Var(self, kSlot_saved_solid);
        // The sight test runs only for a player at most 120 px away whose direction is not
        // reported as in the front half.
        if (Dist(self, px.ToReal(), py.ToReal()) > kNoticeRange ||
            scr_direction_in_front_half(self, other, toPlayer, Var(self, kSlot_direction)) == 1) {
            noticed = 1;
        } else {
            GMLVarHandle seen;
            check_line_of_sight(seen, self, other, px, py, GMLVarHandle(kSightStep));
            noticed = seen;
        }
        // Two sight results count as noticed, 0 and 2; 1 does not.
        if (noticed == 0 || noticed == 2) {
            Var(self, kSlot_speed) = 0;
            // sprite is a reference, so this test also catches a change made by the patrol step
            // above.
            if (sprite == spr_560) {
                sprite = spr_559;
                // The noticing frames are counted up from here in the later steps.
                Var(self, kSlot_image_index) = 0;
                With(obj_player_parent,
                     [](GMLObjectInstance* player) { Var(player, kSlot_show_talk_indicator) = 0; });
                // A value other than 0 blocks the start. Setting it to 1 right afterwards keeps a
                // second enemy that passes this check from starting a dialogue too, and the id
                // records which enemy began this one.
                if (Global(kGlobal_interaction_state) == 0) {
                    scr_start_dialogue(self, other, GMLVarHandle(0));
                    Global(kGlobal_interaction_state) = 1;
                    Global(kGlobal_enemy_instance_651) = Var(self, kSlot_id);
                }
            }
        }
        return;
    }
    GMLVarHandle& direction = Var(self, kSlot_direction);
    direction = scr_turn_toward_angle(self, other, direction, toPlayer, GMLVarHandle(kTurnStep));
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kLastNoticeFrame)
        frame += kNoticeFrameStep;
    // Repeated in each step of this phase in which no dialogue box exists, for each level
    // controller.
    if (!instance_exists(obj_dialogue_box))
        With(obj_level_controller, [](GMLObjectInstance* controller) { Var(controller, kSlot_menu_locked) = 1; });
}

} // namespace gml
