/*
 * Handles a player bullet striking this group, from the blood to the removal of the enemy. The hit
 * is recorded first, and EnemyDiesOfShot decides whether anything more happens. On death the
 * points are awarded, a corpse and a spatter are thrown along the shot, and a weapon is dropped if
 * the enemy held one. Bullet count and shot angle are passed between the steps through the enemy's
 * own slots, so it is destroyed last.
 */
#include "game/objects/enemies/EnemyGroup347Death.h"

#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/GoreBursts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The kill's shares: the bonus and what each counted bullet adds to it, and the kill share at speed factor 1 (an
// unarmed enemy's factor is 0.5).
constexpr double kGroupKillBonus = 100;
// Two counted bullets make a bonus of 100 + 2 x 20 = 140.
constexpr double kGroupBonusPerBullet = 20;
constexpr double kGroupKillShare = 80;

using Burst = GroupCorpseBurst;
// The four columns stand for corpse frames 1 to 4. Sprite 630 has no row and so leaves no burst.
const GroupCorpseBurstRow kGroupCorpseBursts[] = {
    {&spr_633, {Burst::Small, Burst::Small, Burst::Small, Burst::Small}},
    {&spr_631, {Burst::PlainLast, Burst::SideSpray, Burst::AheadSpray, Burst::None}},
    {&spr_632, {Burst::PlainLast, Burst::Plain, Burst::AheadSpray, Burst::None}},
};

// One burst at the dying enemy (x, y) by the corpse's direction c and image_yscale s; back is the way back along
// the shot.
void GroupCorpseBurstAt(GMLObjectInstance* self, GMLObjectInstance* bullet, GMLObjectInstance* corpse, Burst burst)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // A bullet flying at 30 degrees gives -150, the way it came from.
    const GMLVarHandle back(Var(bullet, kSlot_direction).ToReal() - 180);
    if (burst == Burst::Small) {
        scr_spawn_gore_burst_small(self, bullet, GMLVarHandle(x), GMLVarHandle(y), back, Var(bullet, kSlot_x),
                                   Var(bullet, kSlot_y), GMLVarHandle(0));
        return;
    }
    // image_yscale is not set by the code that throws the corpse, so s is whatever the corpse got
    // when it was created.
    const double c = Var(corpse, kSlot_direction).ToReal(), s = Var(corpse, kSlot_image_yscale).ToReal();
    // All zeros is the plain burst; the branches below switch on just what their kind needs.
    GMLVarHandle spray(0), sprayX(0), sprayY(0), sprayAim(0), behind(0), last(0);
    if (burst == Burst::PlainLast)
        last = 1;
    if (burst == Burst::SideSpray || burst == Burst::AheadSpray) {
        const bool side = burst == Burst::SideSpray;
        // With c = 90 and s = 1 the side spray starts 18 away at 110 degrees and aims at 0; with s
        // = -1 it starts at 70 and aims at 180. The spray ahead starts 23 away along c.
        const double reach = side ? 18 : 23, out = side ? c + 20 * s : c;
        spray = 1;
        sprayX = x + lengthdir_x(reach, out);
        sprayY = y + lengthdir_y(reach, out);
        sprayAim = side ? c - 90 * s : c;
        behind = side ? 0 : 1;
    }
    scr_spawn_gore_burst(self, bullet, GMLVarHandle(x), GMLVarHandle(y), back, spray, sprayX, sprayY, sprayAim, behind,
                         last);
}

// The corpse by the bullet count, thrown along the shot, with its burst.
void LeaveGroupCorpse(GMLObjectInstance* self, GMLObjectInstance* bullet)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    GMLObjectInstance* corpse = created.ToInstance();
    // Without a corpse there is no burst either, but the caller still goes on to spatter, weapon
    // and removal.
    if (!corpse)
        return;
    const GMLVarHandle& bullets = Var(self, kSlot_enemy_value_68);
    GMLVarHandle& sprite = Var(corpse, kSlot_sprite_index);
    GMLVarHandle& frame = Var(corpse, kSlot_image_index);
    // Repeating a sprite in choose weights it: the first has two chances in three, the last one in
    // three.
    sprite = bullets > 1 ? choose(spr_631, spr_631, spr_632) : choose(spr_630, spr_630, spr_633);
    // Whole frames from 1 to 4; frame 0 is never used.
    frame = 1 + floor(random_real(4));
    GMLVarHandle& direction = Var(corpse, kSlot_direction);
    direction = Var(self, kSlot_attack_angle);
    // One bullet gives a speed from 1.65 to just under 2.65, and each further one adds 0.15.
    Var(corpse, kSlot_speed) = 1.5 + random_real(1) + 0.15 * bullets.ToReal();
    Var(corpse, kSlot_image_angle) = direction;
    // Frames count from 1 and table columns from 0; the range test below protects the array if the
    // frame choice is ever widened.
    const int32_t cell = frame.ToInt() - 1;
    for (const GroupCorpseBurstRow& row : kGroupCorpseBursts) {
        if (sprite == *row.sprite && cell >= 0 && cell < 4 && row.frames[cell] != Burst::None)
            GroupCorpseBurstAt(self, bullet, corpse, row.frames[cell]);
    }
}

void LeaveGroupSpatter(GMLObjectInstance* self)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_gore_399.ToObject());
    if (GMLObjectInstance* spatter = created.ToInstance()) {
        // Scatters the spatter from 10 degrees to one side of the shot to just under 10 on the
        // other.
        Var(spatter, kSlot_direction) = Var(self, kSlot_attack_angle).ToReal() - 10 + random_real(20);
        Var(spatter, kSlot_speed) = 1 + random_real(2);
    }
}

} // namespace

std::span<const GroupCorpseBurstRow> GroupCorpseBurstRows() { return kGroupCorpseBursts; }

void obj_enemy_parent_347_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    // Comes before the death test, so the bullet is counted and the blood spawned even when the
    // enemy survives.
    EnemyCountPelletsLoweringHitTimer(self, other);
    Var(self, kSlot_attack_angle) = Var(other, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);

    if (!EnemyDiesOfShot(self))
        return;
    const GMLVarHandle& bullets = Var(self, kSlot_enemy_value_68);

    GMLVarHandle& busy = Var(self, kSlot_busy);
    // Sprite 627 marks the unarmed enemy: busy halves the kill share below and also holds back the
    // weapon.
    busy = Var(self, kSlot_sprite_index) == spr_627 ? 1 : 0;
    Global(kGlobal_setpiece_flag_616) = 0;
    GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
    // A factor of 0.5 makes the kill share 40 instead of 80; the bonus is not reduced.
    speedFactor = busy == 1 ? GMLVarHandle(0.5) : GMLVarHandle(1);
    EnemyKillAward(self, kGroupKillBonus + kGroupBonusPerBullet * bullets.ToReal(), kGroupKillShare * speedFactor.ToReal(), false);
    LeaveGroupCorpse(self, other);
    LeaveGroupSpatter(self);
    // Still needs the living instance, so it stays ahead of the destroy.
    if (busy == 0)
        EnemyDropWeapon(self, other);
    instance_destroy(self);
}

} // namespace gml
