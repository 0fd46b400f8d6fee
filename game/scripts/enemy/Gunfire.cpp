/*
 * Fires an enemy's gun: the sprite picks a row of a table, and one routine plays the shot with
 * that row's values. The script checks the rounds, FireGun runs the delay and the state changes,
 * then a wall test ahead of the enemy decides between impact effects and projectiles, and a
 * cartridge case may follow. Each created instance passes through self's new_instance, so that
 * slot ends with the last one made.
 */
#include "game/scripts/enemy/Gunfire.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace gunfire {

// How far ahead of the enemy the muzzle is tested against walls, and how far the impacts slide.
constexpr double kMuzzleTest = 8;
constexpr double kSingleImpactSlide = 16;
constexpr double kSpreadImpactSlide = 26;

// With the spread row and an aim of 90, each of the 8 projectiles gets its own direction between
// 84 and 96 and its own speed between 12 and 16.
const GunKind kGunKinds[] = {
    {"single shot", {&spr_43, &spr_625, &spr_45}, &snd_10, &obj_enemy_bullet, 1, 26, 10, 12, 4, 5, 1, 3, 10, true,
     true, false, &spr_51, 5, 5},
    {"spread", {&spr_114, &spr_647, nullptr}, &snd_2, &obj_enemy_bullet, 8, 26, 6, 12, 4, 60, 3, 6, 20, false, true,
     true, &spr_50, 5, 5},
    {"wide spread", {&spr_94, nullptr, nullptr}, &snd_2, &obj_enemy_bullet, 16, 26, 10, 12, 4, 15, 3, 6, 20, false,
     true, true, nullptr, 0, 0},
    {"fast shot", {&spr_138, nullptr, nullptr}, &snd_16, &obj_enemy_bullet, 1, 20, 3, 16, 0, 10, 1, 2, 12, false,
     false, false, &spr_52, 16, 4},
};

bool CarriesGun(const GMLVarHandle& sprite, const GunKind& kind)
{
    // Unused entries are null and must be skipped before the comparison dereferences them.
    for (const GMLVarHandle* carrier : kind.sprites) {
        if (carrier && sprite == *carrier)
            return true;
    }
    return false;
}

GMLObjectInstance* Make(double x, double y, const GMLVarHandle& object, GMLVarHandle& kept)
{
    GMLVarHandle made;
    instance_create(made, x, y, object.ToObject());
    kept = made;
    return made.ToInstance();
}

// The effects start at the enemy's own position, not at the muzzle, and slide along the aim until
// they touch something or the slide length runs out. The wide spread makes 16 of them, the single
// shot one.
void MuzzleInWall(GMLObjectInstance* self, const GunKind& kind, double x, double y, double aim)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    const int32_t impacts = kind.impactsPerProjectile ? kind.projectiles : 1;
    for (int32_t i = 0; i < impacts; ++i) {
        GMLObjectInstance* effect = Make(x, y, obj_effect_18, made);
        if (!kind.impactsPerProjectile && effect)
            Var(effect, kSlot_image_angle) = Var(self, kSlot_image_angle);
        Global(kGlobal_temp_angle) = aim;
        const GMLVarHandle moved(effect);
        if (kind.impactsPerProjectile)
            move_contact_all(moved, moved, Global(kGlobal_temp_angle).ToReal(), kSpreadImpactSlide);
        else
            move_contact_solid(moved, moved, Global(kGlobal_temp_angle).ToReal(), kSingleImpactSlide);
    }
}

// The direction is drawn before the speed for each projectile; swapping the two changes what a
// given random sequence produces.
void Projectiles(GMLObjectInstance* self, const GunKind& kind, double x, double y, double aim)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kind.projectiles; ++i) {
        Make(x + lengthdir_x(kind.spawnDistance, aim), y + lengthdir_y(kind.spawnDistance, aim), *kind.projectile,
             made);
        // Its create handler may already have ended it.
        if (!instance_exists(made))
            continue;
        GMLObjectInstance* projectile = made.ToInstance();
        Var(projectile, kSlot_direction) = aim - kind.spread + random_real(kind.spread * 2);
        Var(projectile, kSlot_speed) =
            kind.speedRandom > 0 ? kind.speedBase + random_real(kind.speedRandom) : kind.speedBase;
        Var(projectile, kSlot_image_angle) = Var(projectile, kSlot_direction);
    }
}

// The sign of image_yscale puts the case on the enemy's other side when it is flipped. At aim 0
// the case leaves between -110 and -80 degrees for a scale of 1, and between 70 and 100 for -1.
void CartridgeCase(GMLObjectInstance* self, const GunKind& kind, double x, double y, double aim)
{
    const double side = Var(self, kSlot_image_yscale).ToReal();
    const double angle = aim - kind.caseAngle * side;
    GMLObjectInstance* shell = Make(x + lengthdir_x(kind.caseDistance, angle),
                                    y + lengthdir_y(kind.caseDistance, angle), obj_effect_35,
                                    Var(self, kSlot_new_instance));
    if (!shell)
        return;
    Var(shell, kSlot_sprite_index) = *kind.caseSprite;
    Var(shell, kSlot_image_angle) = aim;
    Var(shell, kSlot_direction) = aim - 90 * side - 20 + random_real(30);
    Var(shell, kSlot_speed) = 1 + random_real(3);
}

} // namespace gunfire

std::span<const GunKind> GunKinds() { return gunfire::kGunKinds; }

// Call it once a step while the trigger is held, since the countdown lives here. After a shot with
// delay 5 the next five calls only count down and the sixth fires. It takes a round without
// checking that one is left.
void FireGun(GMLObjectInstance* self, GMLObjectInstance* other, const GunKind& kind, double aim)
{
    using namespace gunfire;
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
        return;
    }
    if (kind.recoil >= 0)
        Var(self, kSlot_enemy_amount_70) = kind.recoil;
    Var(self, kSlot_ammo) -= 1;
    // Both cooldown settings store the same value; the order matters only to code that runs during
    // the shot, such as a created object's handler.
    if (kind.cooldownFirst)
        Var(self, kSlot_attack_cooldown) = kind.cooldown;
    Global(kGlobal_screen_shake) = kind.screenShake;
    sound_play(kind.sound->ToSound());
    // The mask must change before the wall test, because place_meeting uses self's current mask.
    if (kind.muzzleMask)
        Var(self, kSlot_mask_index) = spr_101;
    delay = kind.delay;

    const double x = Var(self, kSlot_x).ToReal();
    const double y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle me(self);
    const double muzzleX = x + lengthdir_x(kMuzzleTest, aim);
    const double muzzleY = y + lengthdir_y(kMuzzleTest, aim);
    if (place_meeting(me, GMLVarHandle(other), muzzleX, muzzleY, obj_wall))
        MuzzleInWall(self, kind, x, y, aim);
    else
        Projectiles(self, kind, x, y, aim);
    // The case is thrown even when the muzzle was in a wall.
    if (kind.caseSprite)
        CartridgeCase(self, kind, x, y, aim);
    if (!kind.cooldownFirst)
        Var(self, kSlot_attack_cooldown) = kind.cooldown;
    // The mask returns to a fixed sprite, not to whatever it was before the shot.
    if (kind.muzzleMask)
        Var(self, kSlot_mask_index) = spr_71;
}

void scr_enemy_shoot(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_shoot")) {
        (*fake)(self, other, {});
        return;
    }
    using namespace gunfire;
    // Without rounds nothing below runs, so delay_timer stands still too.
    if (Var(self, kSlot_ammo) <= 0)
        return;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The first matching row wins, and a sprite found in no row fires nothing.
    for (const GunKind& kind : kGunKinds) {
        if (CarriesGun(sprite, kind)) {
            FireGun(self, other, kind, Var(self, kSlot_wander_direction).ToReal());
            return;
        }
    }
}

} // namespace gml
