/*
 * Answers a player's bullet striking one of five enemy objects with blood, score and a dead form.
 * A collision handler names its object, SmallEnemyHitAs finds that object's row, and
 * SmallEnemyBulletHit runs the shared routine with the row supplying the differences. The steps
 * talk to one another through the enemy's own variables: the bullet count, attack_angle and busy
 * are written early and read by the blood, the award and the corpse. EndSmallEnemyHit comes last
 * because it may destroy the enemy.
 */
#include "game/objects/set_pieces/SmallEnemyFamily.h"

#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The kill's shares: the bonus and what each counted bullet adds, and the kill share at speed factor 1 (an
// unarmed enemy's factor is 0.5).
constexpr double kSmallKillBonus = 100;
// Three counted bullets give a bonus of 100 + 3 x 20 = 160.
constexpr double kSmallBonusPerHit = 20;
constexpr double kSmallKillShare = 80;

// The gunmen are placed only by rooms: no code names them, so the program holds no constant for them.
constexpr int32_t kObjEnemy465 = 465;
constexpr int32_t kObjEnemy671 = 671;

// The values follow the field order of SmallEnemyMember. A row without a dead sprite must end in
// CorpseAndWeapon, since the other two ends dereference the pointer. With two bullets, 457 sprays
// 6 x 2 = 12 and throws 1 x 2 + 4 = 6 chunks, while 458 sprays 10 and throws 4 x 2 + 0 = 8.
const SmallEnemyMember kSmallEnemyMembers[] = {
    {res::obj_enemy_457, true, &spr_797, 6, 6, 1, 4, true, SmallEnemyEnd::DeadSprite},
    {res::obj_enemy_458, true, &spr_800, 5, 6, 4, 0, true, SmallEnemyEnd::DeadSprite},
    {res::obj_enemy_469, false, &spr_818, 2, 1, 1, 0, true, SmallEnemyEnd::DeadSpriteStopped},
    {kObjEnemy465, false, nullptr, 2, 1, 1, 0, false, SmallEnemyEnd::CorpseAndWeapon},
    {kObjEnemy671, false, nullptr, 2, 1, 1, 0, false, SmallEnemyEnd::CorpseAndWeapon},
};

// A gunman's corpse thrown along the shot: the heavier fall for more than one bullet, on one of four frames.
void LeaveGunmanCorpse(GMLObjectInstance* self, int32_t hits)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    GMLObjectInstance* corpse = created.ToInstance();
    // Without a corpse instance there is nothing to set up; the caller still goes on to the weapon
    // and the removal.
    if (!corpse)
        return;
    Var(corpse, kSlot_sprite_index) = hits > 1 ? spr_815 : spr_814;
    // Rounding down a random number below 4 gives frame 0, 1, 2 or 3.
    Var(corpse, kSlot_image_index) = floor(random_real(4));
    GMLVarHandle& direction = Var(corpse, kSlot_direction);
    direction = Var(self, kSlot_attack_angle);
    // More bullets throw the corpse faster: two give 1.5 + 0.3 = 1.8, plus up to 1 at random.
    Var(corpse, kSlot_speed) = 1.5 + random_real(1) + 0.15 * hits;
    Var(corpse, kSlot_image_angle) = direction;
}

void EndSmallEnemyHit(GMLObjectInstance* self, GMLObjectInstance* bullet, const SmallEnemyMember& member,
                      bool killed, int32_t hits)
{
    // The two sprite ends do not look at killed, so a hit that was not fatal also leaves the enemy
    // in its dead sprite. From then on the early return in SmallEnemyBulletHit catches further
    // bullets.
    switch (member.end) {
    case SmallEnemyEnd::DeadSprite:
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_sprite_index) = *member.deadSprite;
        return;
    case SmallEnemyEnd::DeadSpriteStopped:
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_sprite_index) = *member.deadSprite;
        return;
    case SmallEnemyEnd::CorpseAndWeapon:
        if (!killed)
            return;
        // The corpse takes its position and angle from the enemy, and the weapon drop is given the
        // enemy too, so both come before instance_destroy.
        LeaveGunmanCorpse(self, hits);
        // On a kill the caller has just set busy to 0 or 1, so this reads the value for this shot.
        if (Var(self, kSlot_busy) == 0)
            EnemyDropWeapon(self, bullet);
        instance_destroy(self);
        return;
    }
}

void SmallEnemyHitAs(GMLObjectInstance* self, GMLObjectInstance* other, int32_t object)
{
    // The row is dereferenced directly, so object must be one of the numbers in the table; the
    // handlers below pass constants that are.
    SmallEnemyBulletHit(self, other, *SmallEnemyMemberOf(object));
}

} // namespace

std::span<const SmallEnemyMember> SmallEnemyMembers() { return kSmallEnemyMembers; }

const SmallEnemyMember* SmallEnemyMemberOf(int32_t object)
{
    // The row returned lives in the static table, so the pointer stays valid for the whole run.
    for (const SmallEnemyMember& member : kSmallEnemyMembers) {
        if (member.object == object)
            return &member;
    }
    return nullptr;
}

void SmallEnemyBulletHit(GMLObjectInstance* self, GMLObjectInstance* bullet, const SmallEnemyMember& member)
{
    // The push stands before the dead sprite test, so a solid enemy already showing its dead
    // sprite still moves the bullet on.
    if (member.pushesBullet && Var(self, kSlot_solid) == 1 && bullet) {
        Var(bullet, kSlot_x) += Var(self, kSlot_hspeed);
        Var(bullet, kSlot_y) += Var(self, kSlot_vspeed);
    }
    // Gunmen have no dead sprite to test; a kill destroys them instead.
    if (member.deadSprite && Var(self, kSlot_sprite_index) == *member.deadSprite)
        return;

    Global(kGlobal_attacker) = Var(self, kSlot_id);
    EnemyCountPelletsLoweringHitTimer(self, bullet);
    // Stored before the blood and the ending: LeaveGunmanCorpse later uses this angle as the
    // corpse's flight direction.
    Var(self, kSlot_attack_angle) = Var(bullet, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    // Read after the pellet count above has run, so that it covers this collision.
    const int32_t hits = Var(self, kSlot_enemy_value_68).ToInt();
    EnemyHitBloodBursts(self, BloodSprayRuns{member.sprayPerHit * hits, double(member.splatterBase), double(hits),
                                             member.chunksPerHit * hits + member.chunksExtra});

    const bool killed = EnemyDiesOfShot(self);
    if (killed) {
        // Showing spr_34 at the moment of death sets busy to 1, which both halves the kill share
        // below and keeps EndSmallEnemyHit from dropping a weapon. The sprite is tested here,
        // before any ending can change it.
        GMLVarHandle& busy = Var(self, kSlot_busy);
        busy = Var(self, kSlot_sprite_index) == spr_34 ? 1 : 0;
        if (member.choosesGun)
            scr_enemy_choose_gun(self, bullet);
        Global(kGlobal_setpiece_flag_616) = 0;
        GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
        // With busy at 1 the share is 80 x 0.5 = 40, otherwise 80; the bonus for bullets is not
        // scaled.
        speedFactor = busy == 1 ? GMLVarHandle(0.5) : GMLVarHandle(1);
        EnemyKillAward(self, kSmallKillBonus + kSmallBonusPerHit * hits, kSmallKillShare * speedFactor.ToReal(),
                       false);
    }
    EndSmallEnemyHit(self, bullet, member, killed, hits);
}

void obj_enemy_457_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SmallEnemyHitAs(self, other, res::obj_enemy_457);
}

void obj_enemy_458_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SmallEnemyHitAs(self, other, res::obj_enemy_458);
}

void obj_enemy_469_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SmallEnemyHitAs(self, other, res::obj_enemy_469);
}

void obj_enemy_parent_465_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SmallEnemyHitAs(self, other, kObjEnemy465);
}

// The same handler as its parent's.
void obj_enemy_671_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SmallEnemyHitAs(self, other, kObjEnemy671);
}

} // namespace gml
