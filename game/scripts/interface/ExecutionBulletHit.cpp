#include "game/scripts/interface/ExecutionBulletHit.h"

#include <cstdint>

#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace execution_bullet_hit {

constexpr double kHitShake = 10;
// The victim is enlarged while the bullets touching it are swept up.
constexpr double kSweepScale = 1.5;
constexpr double kGoreAhead = 24;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

bool ShowsShieldedSprite(const GMLVarHandle& sprite)
{
    return sprite == spr_1064 || sprite == spr_1065 || sprite == spr_1066;
}

bool ShowsArmouredSprite(const GMLVarHandle& sprite)
{
    return sprite == spr_644 || sprite == spr_645 || sprite == spr_1449;
}

// A bullet inside a wall is pushed back along its path; it counts only if it then still touches a player.
bool BulletCounts(GMLObjectInstance* bullet)
{
    if (!place_meeting(bullet, bullet, Real(bullet, kSlot_x), Real(bullet, kSlot_y), obj_wall))
        return true;
    move_outside_solid(bullet, bullet, Real(bullet, kSlot_direction) - 180, 2 * Real(bullet, kSlot_speed));
    return place_meeting(bullet, bullet, Real(bullet, kSlot_x), Real(bullet, kSlot_y), obj_player_parent);
}

// with (obj_enemy_bullet): each touching the victim in global.attacker splashes back, goes and is counted.
void SweepBullet(GMLObjectInstance* bullet)
{
    const GMLVarHandle& victim = Global(kGlobal_attacker);
    const double x = Real(bullet, kSlot_x), y = Real(bullet, kSlot_y);
    if (!place_meeting(bullet, bullet, x, y, victim))
        return;
    GMLVarHandle& splash = Var(bullet, kSlot_new_instance);
    instance_create(splash, x, y, obj_gore_13.ToObject());
    splash.Member(kSlot_direction) = Var(bullet, kSlot_direction) - 170 + random_real(10);
    splash.Member(kSlot_speed) = 1;
    splash.Member(kSlot_image_angle) = splash.Member(kSlot_direction);
    splash.Member(kSlot_image_xscale) = 0.8 + random_real(0.2);
    splash.Member(kSlot_image_yscale) = splash.Member(kSlot_image_xscale);
    instance_destroy(bullet);
    victim.Member(kSlot_enemy_value_68) += 1;
}

bool Dies(GMLObjectInstance* self, int32_t count)
{
    if (count >= 1)
        return true;
    if (round(random_real(1)) != 0)
        return true;
    return Var(self, kSlot_hit_timer) < 0;
}

void DropWeapon(GMLObjectInstance* self, double x, double y, double angle)
{
    GMLVarHandle& busy = Var(self, kSlot_busy);
    busy = Var(self, kSlot_object_index) == obj_execution_53 ? 1 : 0;
    if (!(busy == 0))
        return;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_thrown_weapon.ToObject());
    made.Member(kSlot_direction) = angle - 25 + random_real(50);
    made.Member(kSlot_speed) = 2 + random_real(1);
    const GMLVarHandle weapon = scr_weapon_from_sprite(self, self, Var(self, kSlot_sprite_index));
    made.Member(kSlot_image_index) = weapon;
    made.Member(kSlot_ammo) = 0;
    // A sprite that shows no weapon leaves none behind. The index is tested as given: a frame index of the
    // weapon's sprite cannot hold a negative number.
    if (weapon < 0)
        instance_destroy(made);
}

void HitByBullet(GMLObjectInstance* self, GMLObjectInstance* bullet)
{
    Global(kGlobal_screen_shake) = kHitShake;
    if (!BulletCounts(bullet))
        return;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    Var(self, kSlot_image_xscale) = kSweepScale;
    Var(self, kSlot_image_yscale) = kSweepScale;
    GMLVarHandle& count = Var(self, kSlot_enemy_value_68);
    count = 0;
    Var(self, kSlot_hit_timer) -= 1;
    // Destruction is deferred, so the live list stays as it was for the whole sweep.
    With(obj_enemy_bullet, [](GMLObjectInstance* each) { SweepBullet(each); });
    Var(self, kSlot_image_xscale) = 1;
    Var(self, kSlot_image_yscale) = 1;
    // Read after the sweep may have destroyed it: it stays readable until the frame's flush.
    GMLVarHandle& attackAngle = Var(self, kSlot_attack_angle);
    attackAngle = Var(bullet, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;

    const int32_t hits = count.ToInt();
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y), angle = attackAngle.ToReal();
    SprayBlood(self, x, y, angle, ShotBlood(hits));
    if (!Dies(self, hits))
        return;

    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const bool shielded = ShowsShieldedSprite(sprite);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_player_dead.ToObject());
    // The body's sprite asks for more than one bullet, the death for one.
    if (shielded)
        made.Member(kSlot_sprite_index) = hits > 1 ? spr_1024 : spr_1023;
    else
        made.Member(kSlot_sprite_index) = hits > 1 ? spr_49 : spr_124;
    made.Member(kSlot_image_index) = floor(random_real(4)) + 1;
    made.Member(kSlot_direction) = angle;
    made.Member(kSlot_solid) = 0;
    made.Member(kSlot_speed) = 1.5 + random_real(1) + 0.15 * hits;
    made.Member(kSlot_image_angle) = made.Member(kSlot_direction);

    if (!shielded) {
        DropWeapon(self, x, y, angle);
        instance_create(made, x + lengthdir_x(kGoreAhead, angle), y + lengthdir_y(kGoreAhead, angle),
                        obj_gore_211.ToObject());
        made.Member(kSlot_direction) = angle - 40 + random_real(80);
        made.Member(kSlot_speed) = 1.5 + random_real(1);
    }

    instance_create(made, x, y, obj_enemy_knocked_down.ToObject());
    made.Member(kSlot_wander_direction) = Var(self, kSlot_image_angle);
    if (ShowsArmouredSprite(sprite)) {
        made.Member(kSlot_sprite_index) = spr_628;
        made.Member(kSlot_enemy_type) = obj_enemy_parent_347;
    } else {
        made.Member(kSlot_enemy_type) = obj_enemy_parent;
    }
    instance_destroy(self);
}

} // namespace execution_bullet_hit
} // namespace

void scr_execution_hit_by_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_execution_hit_by_bullet", self, other))
        execution_bullet_hit::HitByBullet(self, other);
}

} // namespace gml
