/*
 * Seven enemy step events run through three shared bodies here, gunman, patrol and melee, and a
 * constant row tells each body which scripts to run and which variations apply. Each body feeds
 * the kill multiplier, switches the solid group on for its collision tests, settles motion and
 * animation speed, and calls the row's AI script. The bodies differ in when the group is switched
 * off again: the gunman does it before the AI, the patrol and the melee after it. In the melee
 * body the row also decides whether the kill test comes before or after the AI.
 */
#include "game/objects/enemies/EnemyGroup347Steps.h"

#include <cstdint>

#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/scripts/enemy/WeaponSeeking.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

using StepScript = void (*)(GMLObjectInstance*, GMLObjectInstance*);

constexpr double kGunmanLookAhead = 3;
constexpr double kProbeBase = 4;
constexpr double kMeleeKillReach = 8;

// The row holds the addresses of sprite handles, so a sprite's value is read when the step runs,
// not when the table is built.
struct GunmanRow {
    const GMLVarHandle* unarmed;
    StepScript seekWeapon;
    StepScript ai;
    bool stopWithoutPlayer;
};

struct PatrolRow {
    const GMLVarHandle* unarmed;
    StepScript ai;
};

const GunmanRow kGunman347{&spr_627, &scr_enemy_seek_weapon_b, &scr_enemy_ai_347, false};
const GunmanRow kGunman348{&spr_627, &scr_enemy_seek_weapon_b, &scr_enemy_ai_348, true};
const GunmanRow kGunman30{&spr_34, &scr_enemy_seek_weapon, &scr_enemy_ai_30, true};
const PatrolRow kPatrol346{&spr_627, &scr_enemy_ai_346};
const PatrolRow kPatrol28{&spr_34, &scr_enemy_ai_28};
// 349 turns back at the room edges, frees itself from solids and runs its AI before the kill test;
// 350 does neither of the first two and tests for the kill first. The fourth value matters on a
// path: an animation speed of 0.5 is reset to 0.2 for 349, being below 1, but kept for 350.
const EnemyMeleeRow kMelee349{&spr_627, &scr_enemy_ai_349, true, 1, true, false, true, false};
const EnemyMeleeRow kMelee350{&spr_627, &scr_enemy_ai_350, false, 0.2, false, true, false, false};

double Of347(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Unless unarmed (then inactive), an engaged enemy raises the kill multiplier.
void CountEngaged(GMLObjectInstance* self, const GMLVarHandle& unarmed)
{
    // sign() makes the engaged states count alike: enemies in states 0, 1 and 2 add 0, 1 and 1 in
    // a step.
    if (Var(self, kSlot_sprite_index) == unarmed)
        Var(self, kSlot_active) = 0;
    else
        Global(kGlobal_combo_multiplier) += sign(Of347(self, kSlot_ai_state));
}

void SnapHeadingTo10(GMLObjectInstance* self)
{
    GMLVarHandle& direction = Var(self, kSlot_direction);
    // A heading of 47 becomes 4.7, then 5, then 50.
    direction = round(direction.ToReal() * 0.1) * 10;
}

void GunmanStep(GMLObjectInstance* self, GMLObjectInstance* other, const GunmanRow& row)
{
    CountEngaged(self, *row.unarmed);
    solid_group_enable(GMLVarHandle());
    if (Var(self, kSlot_sprite_index) == *row.unarmed)
        row.seekWeapon(self, other);
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    const double x = Of347(self, kSlot_x), y = Of347(self, kSlot_y);
    const double h = hspeed.ToReal(), v = vspeed.ToReal();
    // The diagonal point is tested first, then each axis alone, so a wall at the side reverses
    // hspeed and leaves vspeed. At x 100 with hspeed 2 the horizontal test is made at 106. A
    // corner that blocks just the diagonal reverses neither.
    if (!place_free(self, other, x + kGunmanLookAhead * h, y + kGunmanLookAhead * v)) {
        if (!place_free(self, other, x + kGunmanLookAhead * h, y))
            hspeed = -hspeed.ToReal();
        if (!place_free(self, other, x, y + kGunmanLookAhead * v))
            vspeed = -vspeed.ToReal();
    }
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        imageSpeed = 0.2;
        if (Var(self, kSlot_path_position) == 1)
            path_end(self);
    } else {
        imageSpeed = Var(self, kSlot_speed) * 0.1;
    }
    // Off before the AI script, unlike in the patrol's step, so the script starts with the group
    // not solid.
    solid_group_disable(GMLVarHandle());
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_ai_state) = 0;
        // Without a player 347 keeps its speed in state 0, while 348 and 30 stop.
        if (row.stopWithoutPlayer)
            Var(self, kSlot_speed) = 0;
    } else {
        row.ai(self, other);
    }
}

void PatrolStep(GMLObjectInstance* self, GMLObjectInstance* other, const PatrolRow& row)
{
    solid_group_enable(GMLVarHandle());
    CountEngaged(self, *row.unarmed);
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        imageSpeed = 0.1;
        if (Var(self, kSlot_path_position) == 1) {
            path_end(self);
            // Snapped after the path has ended, so the free walk starts on a multiple of 10
            // degrees.
            SnapHeadingTo10(self);
        }
    } else {
        // An animation speed of 1 or more is left alone, so the walk does not slow down a faster
        // animation.
        if (imageSpeed < 1)
            imageSpeed = Var(self, kSlot_speed) * 0.1;
        // Tested at the present position, not ahead: a failure means the enemy already overlaps a
        // solid. The group must still be solid for this and for the probes.
        if (!place_free(self, other, Of347(self, kSlot_x), Of347(self, kSlot_y)))
            EnemyUnstickFromSolid(self, other, kProbeBase);
    }
    // The AI runs here even when no player exists; the state it leaves is then overwritten with 0
    // below.
    row.ai(self, other);
    solid_group_disable(GMLVarHandle());
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_ai_state) = 0;
        SnapHeadingTo10(self);
    }
}

// In state 1 a player at the enemy's front (8 px along wander_direction) or under it dies by its swing.
void MeleeKill(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyMeleeRow& row)
{
    if (Var(self, kSlot_ai_state) != 1)
        return;
    const double x = Of347(self, kSlot_x), y = Of347(self, kSlot_y);
    const double facing = Of347(self, kSlot_wander_direction);
    // Facing 0 tests 8 px to the right and facing 90 tests 8 px up, since y grows downwards. The
    // second test catches an overlapping player whom the shifted mask misses.
    if (!place_meeting(self, other, x + lengthdir_x(kMeleeKillReach, facing), y + lengthdir_y(kMeleeKillReach, facing),
                       obj_player_parent) &&
        !place_meeting(self, other, x, y, obj_player_parent))
        return;
    if (row.attackerFirst)
        Global(kGlobal_attacker) = Var(self, kSlot_id);
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // An idle sprite is exchanged for its walk sprite first, so that the attack sprite is looked
    // up from the walk sprite.
    if (scr_is_enemy_idle_sprite(self, other, sprite).ToBool())
        sprite = scr_enemy_walk_sprite(self, other, sprite);
    sprite = scr_enemy_attack_sprite(self, other, sprite);
    // In either order global.attacker holds the killer's id before scr_kill_player runs.
    if (!row.attackerFirst)
        Global(kGlobal_attacker) = Var(self, kSlot_id);
    scr_kill_player(self, other);
    if (row.stopOnKill)
        Var(self, kSlot_speed) = 0;
}

} // namespace

void EnemyMeleeStep(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyMeleeRow& row)
{
    // The sign is set by the side that was crossed, not flipped: an enemy that stays outside for
    // several steps keeps heading inwards instead of reversing each time.
    if (row.edgeBounce) {
        GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
        GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
        const double x = Of347(self, kSlot_x), y = Of347(self, kSlot_y);
        if (x < 0)
            hspeed = abs(hspeed.ToReal());
        if (x > room_width)
            hspeed = -abs(hspeed.ToReal());
        if (y < 0)
            vspeed = abs(vspeed.ToReal());
        if (y > room_height)
            vspeed = -abs(vspeed.ToReal());
    }
    solid_group_enable(GMLVarHandle());
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay = delay.ToReal() - 1;
    CountEngaged(self, *row.unarmed);
    EnemyWalkOrFollowPath(self, other, row.pathAnimationBelow, row.unstick);
    if (!row.killBeforeAi) {
        row.ai(self, other);
        solid_group_disable(GMLVarHandle());
    }
    // MeleeKill takes its facing from here. When the AI has already run, this is the heading it
    // left; with killBeforeAi it is the heading from before the AI.
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    MeleeKill(self, other, row);
    if (row.killBeforeAi) {
        row.ai(self, other);
        solid_group_disable(GMLVarHandle());
    }
}

void obj_enemy_parent_347_step(GMLObjectInstance* self, GMLObjectInstance* other) { GunmanStep(self, other, kGunman347); }
void obj_enemy_348_step(GMLObjectInstance* self, GMLObjectInstance* other) { GunmanStep(self, other, kGunman348); }
void obj_enemy_30_step(GMLObjectInstance* self, GMLObjectInstance* other) { GunmanStep(self, other, kGunman30); }
void obj_enemy_346_step(GMLObjectInstance* self, GMLObjectInstance* other) { PatrolStep(self, other, kPatrol346); }
void obj_enemy_28_step(GMLObjectInstance* self, GMLObjectInstance* other) { PatrolStep(self, other, kPatrol28); }
void obj_enemy_349_step(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyMeleeStep(self, other, kMelee349); }
void obj_enemy_350_step(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyMeleeStep(self, other, kMelee350); }

} // namespace gml
