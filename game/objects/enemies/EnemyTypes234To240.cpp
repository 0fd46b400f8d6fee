#include "game/objects/enemies/EnemyTypes234To240.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/enemy/EnemyPerception.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/Gunfire.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/enemy/WeaponSeeking.h"
#include "game/scripts/game_flow/EnemySightPaths.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace types234 {

using StepScript = void (*)(GMLObjectInstance*, GMLObjectInstance*);

// ---- Creates ----

const EnemyStartRow kStartRows[] = {
    {"obj_enemy_234", nullptr, EnemyStartPace::Wander, 60, 60, 13, false, EnemyStartExtra::None},
    {"obj_enemy_235", nullptr, EnemyStartPace::Walk, 0, 0, 13, true, EnemyStartExtra::Animal},
    {"obj_enemy_236", nullptr, EnemyStartPace::Guard, 120, 120, 13, true, EnemyStartExtra::None},
    {"obj_enemy_237", nullptr, EnemyStartPace::Walk, 0, 0, 13, true, EnemyStartExtra::None},
    {"obj_enemy_238", nullptr, EnemyStartPace::Walk, 0, 0, 13, true, EnemyStartExtra::None},
    {"obj_enemy_239", nullptr, EnemyStartPace::Walk, 0, 0, 13, true, EnemyStartExtra::WallFollower},
    {"obj_enemy_240", nullptr, EnemyStartPace::Stand, 0, 0, 13, true, EnemyStartExtra::None},
};

// ---- Shared blocks of the steps ----

// The armed types' chase: beyond this they accelerate, within it friction slows them; they fire within the range.
constexpr double kArmedNearby = 80;
constexpr double kArmedPush = 0.1;
constexpr double kArmedFriction = 0.1;
constexpr double kArmedTopSpeed = 2;
constexpr double kArmedTurn = 6;
constexpr double kFiringRange = 190;
// State 2's aim: sprite 43's spread while its gun is due, and the turn.
constexpr double kAimSpread = 40;
constexpr double kAimTurn = 15;
constexpr double kBounceLookAhead = 3;
constexpr double kUnstickReach = 4;
// The patrol's probe ahead (speed x this while walking, this while standing) and its turn.
constexpr double kPatrolProbe = 16;
constexpr double kPatrolTurn = 10;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
double PlayerX() { return FirstOf(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstOf(obj_player_parent, kSlot_y).ToReal(); }
double PlayerDistance(GMLObjectInstance* self)
{
    return point_distance(Real(self, kSlot_x), Real(self, kSlot_y), PlayerX(), PlayerY());
}
double PlayerDirection(GMLObjectInstance* self)
{
    return point_direction(Real(self, kSlot_x), Real(self, kSlot_y), PlayerX(), PlayerY());
}

void SnapHeadingTo10(GMLObjectInstance* self)
{
    GMLVarHandle& direction = Var(self, kSlot_direction);
    direction = round(direction.ToReal() * 0.1) * 10;
}

// Unless unarmed (then inactive), an alerted enemy raises the kill multiplier.
void CountAlerted(GMLObjectInstance* self)
{
    if (Var(self, kSlot_sprite_index) == spr_34)
        Var(self, kSlot_active) = 0;
    else
        Global(kGlobal_combo_multiplier) += sign(Real(self, kSlot_ai_state));
}

// direction turned toward the angle by at most the step; wander_direction follows.
void TurnToward(GMLObjectInstance* self, GMLObjectInstance* other, double angle, double step)
{
    GMLVarHandle& direction = Var(self, kSlot_direction);
    direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(angle), GMLVarHandle(step));
    Var(self, kSlot_wander_direction) = direction;
}

bool WindowAhead(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return place_meeting(self, other, Real(self, kSlot_x) + Real(self, kSlot_hspeed),
                         Real(self, kSlot_y) + Real(self, kSlot_vspeed), obj_window_parent);
}

// A chaser about to run into a window stops, paths to the player and calms down until its next look.
void PathRoundWindow(GMLObjectInstance* self, GMLObjectInstance* other, double alertTimer)
{
    Var(self, kSlot_speed) = 0;
    scr_enemy_path_to_player(self, other);
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_alert_timer) = alertTimer;
}

// State 1 of the armed types: run at the player (pushed beyond 80 px, slowed within), path round a window ahead,
// at most speed 2, turn toward the player, fire within 190 px while rounds are left.
void ArmedChase(GMLObjectInstance* self, GMLObjectInstance* other, double windowAlertTimer)
{
    GMLVarHandle& friction = Var(self, kSlot_friction);
    if (PlayerDistance(self) > kArmedNearby) {
        motion_add(self, other, PlayerDirection(self), kArmedPush);
        friction = 0;
    } else {
        friction = kArmedFriction;
    }
    if (WindowAhead(self, other)) {
        PathRoundWindow(self, other, windowAlertTimer);
        return;
    }
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (speed > kArmedTopSpeed)
        speed = kArmedTopSpeed;
    TurnToward(self, other, PlayerDirection(self), kArmedTurn);
    if (Var(self, kSlot_ammo) > 0 && PlayerDistance(self) <= kFiringRange)
        scr_enemy_shoot(self, other);
}

// State 2 after the stop: turn toward the aim point (sprite 43 with its gun due aims within +-20 degrees) and
// fire.
void ArmedAim(GMLObjectInstance* self, GMLObjectInstance* other)
{
    double aim = point_direction(Real(self, kSlot_x), Real(self, kSlot_y), Real(self, kSlot_enemy_value_264),
                                 Real(self, kSlot_enemy_value_265));
    if (Var(self, kSlot_sprite_index) == spr_43 && Var(self, kSlot_delay_timer) == 0)
        aim = aim - kAimSpread / 2 + random_real(kAimSpread);
    TurnToward(self, other, aim, kAimTurn);
    scr_enemy_shoot(self, other);
}

// The armed types after their movement: no player drops them to state 0 (`noPlayer` adds the type's own); else
// the look and the state's behaviour.
void ArmedEngage(GMLObjectInstance* self, GMLObjectInstance* other, double windowAlertTimer, bool animateWhileAiming,
                 void (*noPlayer)(GMLObjectInstance*, GMLObjectInstance*))
{
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_ai_state) = 0;
        if (noPlayer)
            noPlayer(self, other);
        return;
    }
    scr_enemy_spot_player(self, other);
    Var(self, kSlot_friction) = 0;
    const GMLVarHandle& state = Var(self, kSlot_ai_state);
    if (state == 1) {
        ArmedChase(self, other, windowAlertTimer);
        return;
    }
    if (state == 2) {
        Var(self, kSlot_speed) = 0;
        if (!animateWhileAiming)
            Var(self, kSlot_image_speed) = 0;
        ArmedAim(self, other);
    }
}

// Out of a solid the enemy stands in (off a path).
void UnstickIfWedged(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!place_free(self, other, Real(self, kSlot_x), Real(self, kSlot_y)))
        EnemyUnstickFromSolid(self, other, kUnstickReach);
}

bool FreeAlong(GMLObjectInstance* self, GMLObjectInstance* other, double distance, double angle)
{
    return place_free(self, other, Real(self, kSlot_x) + lengthdir_x(distance, angle),
                      Real(self, kSlot_y) + lengthdir_y(distance, angle));
}

bool OffRightAngle(GMLObjectInstance* self) { return frac(Real(self, kSlot_direction) / 90) > 0; }

// How the patrol of 237 and 239 differs in 238's.
struct PatrolRules {
    bool keepFasterAnimation; // image_speed := speed x 0.1 only while it is slower (a swing is not slowed)
    double walkingProbe;      // the walking probe looks speed x this ahead
    bool wallFollower;        // 239's turns
};

constexpr PatrolRules kArmedPatrol{false, kPatrolProbe, false};
constexpr PatrolRules kWallFollowingPatrol{false, kPatrolProbe, true};
constexpr PatrolRules kMeleePatrol{true, kPatrolProbe / 2, false};

void AnimateByPace(GMLObjectInstance* self, bool keepFaster)
{
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    const GMLVarHandle pace = Var(self, kSlot_speed) * 0.1;
    if (!keepFaster || imageSpeed < pace)
        imageSpeed = pace;
}

// 239 walking: blocked ahead, its first wall only switches it to the second mode, later walls turn it left;
// free ahead in the first mode it turns right wherever its right is open, else completes its last turn.
void FollowWall(GMLObjectInstance* self, GMLObjectInstance* other, double probe)
{
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& mode = Var(self, kSlot_enemy_flag_190);
    GMLVarHandle& turn = Var(self, kSlot_enemy_array_126);
    if (!FreeAlong(self, other, probe, direction.ToReal())) {
        if (mode == 0) {
            mode = 1;
        } else {
            turn = kPatrolTurn;
            direction = direction.ToReal() + kPatrolTurn;
        }
        return;
    }
    if (mode != 0)
        return;
    if (FreeAlong(self, other, probe, direction.ToReal() - 90)) {
        turn = -kPatrolTurn;
        direction = direction.ToReal() - kPatrolTurn;
    } else if (OffRightAngle(self)) {
        direction = direction.ToReal() + turn.ToReal();
    }
}

// The idle patrol: the heading snapped to 10 degrees; walking, a wall ahead turns it 10 degrees a step until the
// way is free and it faces a right angle; standing, it turns the same way and sets off once it faces a free right
// angle.
void Patrol(GMLObjectInstance* self, GMLObjectInstance* other, const PatrolRules& rules)
{
    SnapHeadingTo10(self);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (speed > 0) {
        speed = 1;
        Var(self, kSlot_friction) = 0;
        AnimateByPace(self, rules.keepFasterAnimation);
        const double probe = speed.ToReal() * rules.walkingProbe;
        if (rules.wallFollower)
            FollowWall(self, other, probe);
        else if (!FreeAlong(self, other, probe, direction.ToReal()) || OffRightAngle(self))
            direction = direction.ToReal() + kPatrolTurn;
        return;
    }
    AnimateByPace(self, rules.keepFasterAnimation);
    if (!FreeAlong(self, other, kPatrolProbe, direction.ToReal()) || OffRightAngle(self))
        direction = direction.ToReal() + kPatrolTurn;
    else
        speed = 1;
}

// ---- 234 and 236 ----

struct ArmedRow {
    bool guard;              // 236: a path's end sends it home, and without a player it stops and walks home
    double windowAlertTimer; // the look's countdown after pathing round a window
};

constexpr ArmedRow kWanderer{false, 100};
constexpr ArmedRow kGuard{true, 30};

void SnapWithoutPlayer(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { SnapHeadingTo10(self); }

void GuardWithoutPlayer(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_speed) = 0;
    if (Var(self, kSlot_x) != Var(self, kSlot_target_x) || Var(self, kSlot_y) != Var(self, kSlot_target_y))
        scr_enemy_path_to_target(self, other);
}

void ArmedStep(GMLObjectInstance* self, GMLObjectInstance* other, const ArmedRow& row)
{
    CountAlerted(self);
    solid_group_enable(GMLVarHandle());
    if (Var(self, kSlot_sprite_index) == spr_34)
        scr_enemy_seek_weapon(self, other);
    // Kept as the game has it: hspeed and vspeed are read as they stand.
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double h = hspeed.ToReal(), v = vspeed.ToReal();
    if (!place_free(self, other, x + kBounceLookAhead * h, y + kBounceLookAhead * v)) {
        if (!place_free(self, other, x + kBounceLookAhead * h, y))
            hspeed = -hspeed.ToReal();
        if (!place_free(self, other, x, y + kBounceLookAhead * v))
            vspeed = -vspeed.ToReal();
    }
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        imageSpeed = 0.1;
        if (Var(self, kSlot_path_position) == 1) {
            path_end(self);
            if (row.guard)
                scr_enemy_path_to_target(self, other);
        }
    } else if (row.guard) {
        imageSpeed = Var(self, kSlot_speed) * 0.1;
    }
    solid_group_disable(GMLVarHandle());
    ArmedEngage(self, other, row.windowAlertTimer, row.guard, row.guard ? &GuardWithoutPlayer : nullptr);
}

// ---- 237 and 239 ----

void PatrollerStep(GMLObjectInstance* self, GMLObjectInstance* other, const PatrolRules& rules)
{
    solid_group_enable(GMLVarHandle());
    if (rules.wallFollower && Var(self, kSlot_ai_state) > 0)
        Var(self, kSlot_enemy_flag_190) = 1;
    if (Var(self, kSlot_sprite_index) == spr_34)
        scr_enemy_seek_weapon(self, other);
    CountAlerted(self);
    if (Var(self, kSlot_path_index) > 0) {
        Var(self, kSlot_image_speed) = 0.1;
        if (Var(self, kSlot_path_position) == 1) {
            path_end(self);
            SnapHeadingTo10(self);
        }
    } else {
        UnstickIfWedged(self, other);
        if (Var(self, kSlot_ai_state) == 0)
            Patrol(self, other, rules);
    }
    solid_group_disable(GMLVarHandle());
    ArmedEngage(self, other, kWanderer.windowAlertTimer, true, &SnapWithoutPlayer);
}

// ---- 238 and 240 ----

constexpr double kMeleeNearby = 16;
constexpr double kMeleePush = 0.1;
constexpr double kMeleeFriction = 0.5;
constexpr double kMeleeTopSpeed = 3;
constexpr double kMeleeTurn = 6;
constexpr double kMeleeLookSoon = 5;
constexpr double kSwingReach = 32;
constexpr double kSwingDelay = 30;
constexpr double kSwingKillReach = 16;
constexpr double kSwingKillsFrom = 0.5;
constexpr double kHeardShotLook = 10;
constexpr double kMeleePathAnimation = 0.2;

// 238's and 240's differences.
struct MeleeTypeRow {
    bool endsWhileUnarmed; // 238: the weapon search ends the step
    bool pathHome;         // 240: a path's end sends it home (238 snaps its heading)
    bool patrols;          // 238: the idle patrol
    bool freezesWithoutPlayer; // 240: image_speed 0 when the player is gone
    StepScript look;
    bool solidMoveTest;    // 238: the window group solid for the move test
    bool atLeastSpeed1;    // 238: the run starts at speed 1
};

const MeleeTypeRow kMelee238{true, false, true, false, &scr_enemy_spot_player, true, true};
const MeleeTypeRow kMelee240{false, true, false, true, &scr_enemy_spot_player_b, false, false};

// State 1: a move that would run into a solid (tested with mask 101) stops it; run at the player (pushed beyond
// 16 px, slowed within), path round a window ahead, at most speed 3, turn toward the player, look again within 5
// steps, and unless the last swing is still recent swing within 32 px.
void MeleeChase(GMLObjectInstance* self, GMLObjectInstance* other, const MeleeTypeRow& row)
{
    GMLVarHandle& mask = Var(self, kSlot_mask_index);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    mask = spr_101;
    if (row.solidMoveTest)
        solid_group_enable(GMLVarHandle());
    if (!place_free(self, other, Real(self, kSlot_x) + Real(self, kSlot_hspeed),
                    Real(self, kSlot_y) + Real(self, kSlot_vspeed)))
        speed = 0;
    mask = spr_71;
    GMLVarHandle& friction = Var(self, kSlot_friction);
    if (PlayerDistance(self) > kMeleeNearby) {
        if (row.atLeastSpeed1 && speed < 1)
            speed = 1;
        motion_add(self, other, PlayerDirection(self), kMeleePush);
        friction = 0;
    } else {
        friction = kMeleeFriction;
    }
    if (WindowAhead(self, other)) {
        PathRoundWindow(self, other, 100);
        return;
    }
    if (speed > kMeleeTopSpeed)
        speed = kMeleeTopSpeed;
    TurnToward(self, other, PlayerDirection(self), kMeleeTurn);
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    if (alertTimer > kMeleeLookSoon)
        alertTimer = kMeleeLookSoon;
    if (Var(self, kSlot_delay_timer) > 0)
        return;
    if (PlayerDistance(self) < kSwingReach) {
        sound_play(choose(snd_3, snd_4).ToSound());
        GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
        sprite = scr_enemy_attack_sprite(self, other, sprite);
        Var(self, kSlot_image_index) = 1;
        Var(self, kSlot_image_speed) = 1;
        Var(self, kSlot_delay_timer) = kSwingDelay;
    }
}

void MeleeTypeStep(GMLObjectInstance* self, GMLObjectInstance* other, const MeleeTypeRow& row)
{
    solid_group_enable(GMLVarHandle());
    if (Var(self, kSlot_sprite_index) == spr_34) {
        scr_enemy_seek_weapon(self, other);
        if (row.endsWhileUnarmed) {
            // Mended: the game leaves the window group solid here.
            solid_group_disable(GMLVarHandle());
            return;
        }
    }
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    CountAlerted(self);
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        if (imageSpeed < kMeleePathAnimation)
            imageSpeed = kMeleePathAnimation;
        if (Var(self, kSlot_path_position) == 1) {
            path_end(self);
            if (row.pathHome)
                scr_enemy_path_to_target(self, other);
            else
                SnapHeadingTo10(self);
        }
    } else {
        AnimateByPace(self, true);
        UnstickIfWedged(self, other);
        if (row.patrols && Var(self, kSlot_ai_state) == 0)
            Patrol(self, other, kMeleePatrol);
    }
    solid_group_disable(GMLVarHandle());

    const double facing = Real(self, kSlot_wander_direction);
    if (imageSpeed >= kSwingKillsFrom &&
        place_meeting(self, other, Real(self, kSlot_x) + lengthdir_x(kSwingKillReach, facing),
                      Real(self, kSlot_y) + lengthdir_y(kSwingKillReach, facing), obj_player_parent)) {
        Global(kGlobal_attacker) = Var(self, kSlot_id);
        scr_kill_player(self, other);
    }
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_ai_state) = 0;
        SnapHeadingTo10(self);
        Var(self, kSlot_speed) = 0;
        if (row.freezesWithoutPlayer)
            imageSpeed = 0;
        return;
    }
    row.look(self, other);
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    if (state == 2) {
        Var(self, kSlot_alert_timer) = kHeardShotLook;
        scr_enemy_path_to_player(self, other);
        state = 0;
    }
    Var(self, kSlot_friction) = 0;
    if (state == 1) {
        MeleeChase(self, other, row);
        // Mended: the game leaves the window group solid at the chase's ends (a window ahead, a swing not yet
        // due, no swing started).
        solid_group_disable(GMLVarHandle());
    }
}

// ---- 235 ----

constexpr double kAnimalProbeAhead = 8;
constexpr double kAnimalProbeLeft = 12;
constexpr double kAnimalSight = 220;
constexpr double kAnimalLookEvery = 30;
constexpr double kAnimalLineStep = 4;
constexpr double kAnimalPathAnimation = 0.3;
constexpr double kAnimalNearby = 16;
constexpr double kAnimalPush = 0.25;
constexpr double kAnimalFriction = 0.5;
constexpr double kAnimalTopSpeed = 4;
constexpr double kAnimalTurn = 10;
constexpr double kAnimalLookSoon = 5;
constexpr double kAnimalMoveTestScale = 0.5;

// Doors count as walls for the probes: each made solid, and given its own value back afterwards.
class DoorsAsWalls {
public:
    DoorsAsWalls()
    {
        With(obj_door_parent, [this](GMLObjectInstance* door) {
            m_doors.emplace_back(door, Var(door, kSlot_solid).ToReal());
            Var(door, kSlot_solid) = 1;
        });
    }
    ~DoorsAsWalls()
    {
        // Mended: the game sets every door's solid to 0 here, which opens every closed door an idle animal passes
        // a step with.
        for (const auto& [door, solid] : m_doors)
            Var(door, kSlot_solid) = solid;
    }
    DoorsAsWalls(const DoorsAsWalls&) = delete;
    DoorsAsWalls& operator=(const DoorsAsWalls&) = delete;

private:
    std::vector<std::pair<GMLObjectInstance*, double>> m_doors;
};

// Idle: trot at speed 1 with the wall on the left: a wall 8 px ahead turns it right, an opening 12 px to its left
// turns it left, else it completes its last turn onto a right angle; after a path or a lost chase
// (wall_follow_suspended) it walks straight until a wall ahead.
void FollowWallOnLeft(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_sprite_index) = spr_127;
    GMLVarHandle& speed = Var(self, kSlot_speed);
    speed = 1;
    Var(self, kSlot_friction) = 0;
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& suspended = Var(self, kSlot_wall_follow_suspended);
    GMLVarHandle& turnSign = Var(self, kSlot_turn_sign);
    {
        DoorsAsWalls doors;
        solid_group_enable(GMLVarHandle());
        const double pace = speed.ToReal();
        if (!FreeAlong(self, other, pace * kAnimalProbeAhead, direction.ToReal())) {
            suspended = 0;
            direction = direction.ToReal() - kAnimalTurn;
            turnSign = -1;
        } else if (FreeAlong(self, other, pace * kAnimalProbeLeft, direction.ToReal() + 90) && suspended == 0) {
            direction = direction.ToReal() + kAnimalTurn;
            turnSign = 1;
        } else if (abs(frac(direction.ToReal() / 90)) > 0 && suspended == 0) {
            direction = direction.ToReal() + kAnimalTurn * turnSign.ToReal();
        }
    }
    solid_group_disable(GMLVarHandle());
}

// Faster than 1, touching a player kills them (160 by the second animal kill) and the animal is gone.
bool AnimalRunsIntoPlayer(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!(Var(self, kSlot_speed) > 1 &&
          place_meeting(self, other, Real(self, kSlot_x), Real(self, kSlot_y), obj_player_parent)))
        return false;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    if (FirstOf(obj_player_parent, kSlot_object_index) == obj_player_variant_160)
        scr_kill_player_by_animal_2(self, other);
    else
        scr_kill_player_by_animal(self, other);
    instance_destroy(self);
    return true;
}

// Every 30 steps: within 220 px on a clear line past walls, windows and doors it charges (crying out when it was
// idle); on a blocked line a charging animal runs to a point near the player, and it calms down.
void AnimalLooks(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    if (alertTimer > 0) {
        alertTimer -= 1;
        return;
    }
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    if (PlayerDistance(self) < kAnimalSight) {
        const GMLVarHandle blocked = scr_line_blocked_by_three(
            self, other, Var(self, kSlot_x), Var(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x),
            FirstOf(obj_player_parent, kSlot_y), GMLVarHandle(kAnimalLineStep), obj_wall, obj_window_parent,
            obj_door_parent);
        if (blocked == 0) {
            path_end(self);
            if (state == 0)
                sound_play(snd_21.ToSound());
            state = 1;
        } else {
            if (state > 0) {
                alertTimer = kAnimalLookEvery;
                scr_enemy_path_near_player_fast(self, other);
            }
            state = 0;
            SnapHeadingTo10(self);
        }
    }
    alertTimer = kAnimalLookEvery;
}

// State 1: the charge sprite; a move into a solid (tested half as wide, turned to the direction of travel) stops
// it; pushed at the player by 0.25 beyond 16 px (from speed 1), slowed within; at most speed 4, turning at most 10
// degrees a step.
void AnimalCharges(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_sprite_index) = spr_129;
    GMLVarHandle& yscale = Var(self, kSlot_image_yscale);
    GMLVarHandle& angle = Var(self, kSlot_image_angle);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    yscale = kAnimalMoveTestScale;
    angle = Var(self, kSlot_direction);
    if (!place_free(self, other, Real(self, kSlot_x) + Real(self, kSlot_hspeed),
                    Real(self, kSlot_y) + Real(self, kSlot_vspeed)))
        speed = 0;
    yscale = 1;
    angle = 0;
    GMLVarHandle& friction = Var(self, kSlot_friction);
    if (PlayerDistance(self) > kAnimalNearby) {
        if (speed < 1)
            speed = 1;
        motion_add(self, other, PlayerDirection(self), kAnimalPush);
        friction = 0;
    } else {
        friction = kAnimalFriction;
    }
    if (speed > kAnimalTopSpeed)
        speed = kAnimalTopSpeed;
    TurnToward(self, other, PlayerDirection(self), kAnimalTurn);
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    if (alertTimer > kAnimalLookSoon)
        alertTimer = kAnimalLookSoon;
}

// ---- Room start and animation end ----

struct SwingSprites {
    const GMLVarHandle* swing;
    const GMLVarHandle* walk;
};

// In the order tested.
const SwingSprites kSwingEnds[] = {
    {&spr_117, &spr_111},
    {&spr_116, &spr_110},
    {&spr_118, &spr_112},
    {&spr_115, &spr_60},
};

constexpr double kBusyPoll = 5;

void StartFromRow(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStartRow& row)
{
    if (row.init)
        row.init(self, other);
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    imageSpeed = 0;
    Var(self, kSlot_image_index) = random_real(1000);
    switch (row.pace) {
    case EnemyStartPace::Wander:
    case EnemyStartPace::Guard: {
        GMLVarHandle& wander = Var(self, kSlot_wander_direction);
        wander = random_real(360);
        direction = wander;
        if (row.pace == EnemyStartPace::Wander) {
            speed = round(random_real(1));
            imageSpeed = speed * 0.1;
        }
        break;
    }
    case EnemyStartPace::Walk:
        speed = 1;
        imageSpeed = 0.1;
        break;
    case EnemyStartPace::Stand:
        break;
    }
    if (row.alarmRange > 0)
        Var(self, kSlot_alarm).Index(0) = random_real(row.alarmRange) + row.alarmBase;
    Var(self, kSlot_hit_timer) = round(random_real(1));
    if (row.pace == EnemyStartPace::Stand)
        direction = random_real(360);
    Var(self, kSlot_alert_timer) = floor(random_real(30));
    Var(self, kSlot_ammo) = 24;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_delay_timer) = row.delay;
    Var(self, kSlot_attack_cooldown) = 0;
    if (row.home) {
        Var(self, kSlot_target_x) = Var(self, kSlot_x);
        Var(self, kSlot_target_y) = Var(self, kSlot_y);
    }
    Var(self, kSlot_has_target) = 0;
    switch (row.extra) {
    case EnemyStartExtra::None:
        break;
    case EnemyStartExtra::WallFollower:
        Var(self, kSlot_enemy_array_126) = 0;
        Var(self, kSlot_enemy_flag_190) = 0;
        break;
    case EnemyStartExtra::Animal:
        Var(self, kSlot_turn_sign) = 1;
        Var(self, kSlot_wall_follow_suspended) = 0;
        break;
    }
}

void AnimalStep(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    Global(kGlobal_combo_multiplier) += sign(state.ToReal());
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        if (imageSpeed < kAnimalPathAnimation)
            imageSpeed = kAnimalPathAnimation;
        if (Var(self, kSlot_path_position) == 1) {
            path_end(self);
            Var(self, kSlot_wall_follow_suspended) = 1;
        }
    } else {
        imageSpeed = Var(self, kSlot_speed) * 0.1;
        if (!place_free(self, other, Real(self, kSlot_x), Real(self, kSlot_y)) && state == 0)
            EnemyUnstickFromSolid(self, other, kUnstickReach);
    }
    if (state == 0)
        FollowWallOnLeft(self, other);
    if (AnimalRunsIntoPlayer(self, other))
        return;
    if (!instance_exists(obj_player_parent)) {
        if (state == 1)
            Var(self, kSlot_wall_follow_suspended) = 1;
        state = 0;
        SnapHeadingTo10(self);
        Var(self, kSlot_speed) = 1;
        return;
    }
    AnimalLooks(self, other);
    Var(self, kSlot_friction) = 0;
    if (state == 1)
        AnimalCharges(self, other);
}

void WanderAlarm(GMLObjectInstance* self)
{
    GMLVarHandle& alarms = Var(self, kSlot_alarm);
    if (Var(self, kSlot_path_index) > 0 || Var(self, kSlot_ai_state) == 1) {
        alarms.Index(0) = kBusyPoll;
        return;
    }
    alarms.Index(0) = random_real(60) + 60;
    GMLVarHandle& wander = Var(self, kSlot_wander_direction);
    wander = random_real(360);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    speed = round(random_real(1));
    Var(self, kSlot_image_speed) = speed * 0.1;
    Var(self, kSlot_direction) = wander;
    if (speed == 0)
        Var(self, kSlot_image_index) = 0;
}

void ArmWanderer(GMLObjectInstance* self)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_138)
        Var(self, kSlot_active) = 1;
    if (sprite == spr_43)
        sprite = choose(spr_43, spr_114, spr_94);
    for (const EnemyGunRounds& gun : EnemyRoomStartGuns()) {
        if (sprite == *gun.sprite)
            Var(self, kSlot_ammo) = gun.rounds;
    }
}

void ArmForMelee(GMLObjectInstance* self)
{
    Var(self, kSlot_sprite_index) = choose(spr_111, spr_110, spr_60, spr_112);
    Var(self, kSlot_ammo) = 0;
}

void EndSwing(GMLObjectInstance* self)
{
    GMLVarHandle& ended = Var(self, kSlot_enemy_flag_148);
    ended = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    for (const SwingSprites& pair : kSwingEnds) {
        if (sprite == *pair.swing) {
            sprite = *pair.walk;
            ended = 1;
        }
    }
    if (ended == 1) {
        Var(self, kSlot_image_speed) = 0;
        GMLVarHandle& yscale = Var(self, kSlot_image_yscale);
        yscale = -yscale.ToReal();
    }
}

} // namespace types234

void EnemyStartFromRow(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStartRow& row)
{
    types234::StartFromRow(self, other, row);
}

std::span<const EnemyStartRow> EnemyTypeStartRows() { return types234::kStartRows; }

void obj_enemy_234_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::StartFromRow(self, other, types234::kStartRows[0]);
}
void obj_enemy_235_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::StartFromRow(self, other, types234::kStartRows[1]);
}
void obj_enemy_236_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::StartFromRow(self, other, types234::kStartRows[2]);
}
void obj_enemy_237_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::StartFromRow(self, other, types234::kStartRows[3]);
}
void obj_enemy_238_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::StartFromRow(self, other, types234::kStartRows[4]);
}
void obj_enemy_239_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::StartFromRow(self, other, types234::kStartRows[5]);
}
void obj_enemy_240_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::StartFromRow(self, other, types234::kStartRows[6]);
}
void obj_enemy_234_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::ArmedStep(self, other, types234::kWanderer);
}
void obj_enemy_236_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::ArmedStep(self, other, types234::kGuard);
}
void obj_enemy_237_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::PatrollerStep(self, other, types234::kArmedPatrol);
}
void obj_enemy_239_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::PatrollerStep(self, other, types234::kWallFollowingPatrol);
}
void obj_enemy_238_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::MeleeTypeStep(self, other, types234::kMelee238);
}
void obj_enemy_240_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    types234::MeleeTypeStep(self, other, types234::kMelee240);
}
void obj_enemy_235_step(GMLObjectInstance* self, GMLObjectInstance* other) { types234::AnimalStep(self, other); }

void obj_enemy_234_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { types234::WanderAlarm(self); }
void obj_enemy_234_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    types234::ArmWanderer(self);
}
void shared_room_start_melee_sprite(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    types234::ArmForMelee(self);
}
void shared_animation_end_melee_swing(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    types234::EndSwing(self);
}

} // namespace gml
