/*
 * Sets up the bullets and runs projectile 848 from creation to its end. Bullets get start values
 * here and a tint that the step event redraws. Projectile 848 carries a travel budget that each
 * step lowers by its speed; it ends when that is spent, at a wall or on an enemy, and leaves a
 * floor decal in each case. The kill reads global.attacker, so the enemy collision sets that
 * first.
 */
#include "game/objects/world/Projectiles.h"

#include "game/scripts/combat/KnockdownResistance.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kProjectileBudgetBase = 70;
// With the base, a travel of 70 to 97 px.
constexpr double kProjectileBudgetRange = 27;
constexpr int32_t kProjectileEndGore = 4;
constexpr int32_t kProjectileKillGore = 5;
// round(random(6)) = 2: a draw in [1.5, 2.5), one step in six.
constexpr int32_t kProjectileTrailDraw = 2;

// Which enemy sprites hold no weapon to throw.
const GMLVarHandle* const kProjectileUnarmedSprites[] = {&spr_34, &spr_1408, &spr_627};

double ProjectileReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void ProjectileTint(GMLObjectInstance* self)
{
    // 0 leaves white and 1 gives full yellow; a fresh amount on each call makes the bullet
    // flicker.
    const double amount = random_real(1);
    Var(self, kSlot_image_blend) = GMLVarHandle(merge_color(*c_white.ToColour(), *c_yellow.ToColour(), amount));
}

void ProjectileGore(GMLVarHandle& created, double x, double y)
{
    instance_create(created, x, y, obj_gore_849.ToObject());
}

// The floor decal and four gore where the projectile ends.
void ProjectileSplat(GMLObjectInstance* self)
{
    const double x = ProjectileReal(self, kSlot_x), y = ProjectileReal(self, kSlot_y);
    GMLVarHandle created;
    instance_create(created, x, y, obj_floor_decal_242.ToObject());
    for (int32_t i = 0; i < kProjectileEndGore; ++i)
        ProjectileGore(created, x, y);
}

// A sprite missing from the list counts as armed, so its enemy drops a weapon.
bool ProjectileUnarmed(const GMLVarHandle& sprite)
{
    for (const GMLVarHandle* unarmed : kProjectileUnarmedSprites)
        if (sprite == *unarmed)
            return true;
    return false;
}

// With the enemy as self and the projectile as other.
void ProjectileKillEnemy(GMLObjectInstance* enemy, GMLObjectInstance* projectile)
{
    const double x = ProjectileReal(enemy, kSlot_x), y = ProjectileReal(enemy, kSlot_y);
    // This one variable names the corpse, the weapon and each gore in turn, so the fields of one
    // have to be set before the next is created.
    GMLVarHandle& created = Var(enemy, kSlot_new_instance);
    instance_create(created, x, y, obj_corpse.ToObject());
    created.Member(kSlot_sprite_index) = spr_1298;
    // The corpse lies and slides along the attacker's direction, so the attacker has to be set and
    // still readable at this point.
    created.Member(kSlot_image_angle) = Global(kGlobal_attacker).Member(kSlot_direction);
    created.Member(kSlot_speed) = 1;
    created.Member(kSlot_direction) = created.Member(kSlot_image_angle);
    if (!sound_isplaying(snd_62.ToSound()))
        sound_play(snd_62.ToSound());
    GMLVarHandle& busy = Var(enemy, kSlot_busy);
    busy = ProjectileUnarmed(Var(enemy, kSlot_sprite_index)) ? 1 : 0;
    if (busy == 0) {
        instance_create(created, x, y, obj_thrown_weapon.ToObject());
        created.Member(kSlot_direction) = random_real(360);
        created.Member(kSlot_speed) = 2 + random_real(1);
        created.Member(kSlot_image_index) = scr_weapon_from_sprite(enemy, projectile, Var(enemy, kSlot_sprite_index));
        created.Member(kSlot_ammo) = Var(enemy, kSlot_ammo);
    }
    for (int32_t i = 0; i < kProjectileKillGore; ++i) {
        ProjectileGore(created, x, y);
        created.Member(kSlot_direction) = random_real(360);
        created.Member(kSlot_speed) = 1 + random_real(1);
        // Copied, not drawn again, so each piece points the way it flies.
        created.Member(kSlot_image_angle) = created.Member(kSlot_direction);
    }
    instance_destroy(enemy);
}

} // namespace

void obj_player_bullet_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.5;
    ProjectileTint(self);
    // Arms the glass entry point, which the first pane sets to 1.
    Var(self, kSlot_world_flag_311) = 0;
    Var(self, kSlot_enemy_flag_184) = 0;
    Var(self, kSlot_copy_x) = Var(self, kSlot_x);
    Var(self, kSlot_copy_y) = Var(self, kSlot_y);
    Var(self, kSlot_enemy_flag_327) = 0;
}

void obj_enemy_bullet_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.5;
    ProjectileTint(self);
}

void shared_step_bullet_flicker(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { ProjectileTint(self); }

void obj_player_projectile_848_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_blend) = c_aqua;
    Var(self, kSlot_image_speed) = 0;
    // Gives an even frame, 0, 2, 4, 6 or 8, which image_speed 0 then holds.
    Var(self, kSlot_image_index) = 2 * floor(random_real(5));
    Var(self, kSlot_player_distance) = kProjectileBudgetBase + random_real(kProjectileBudgetRange);
}

void obj_player_projectile_848_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& budget = Var(self, kSlot_player_distance);
    // With a budget of 70 and speed 10, the seventh step brings it to 0 and ends the projectile.
    budget -= Var(self, kSlot_speed);
    if (budget <= 0) {
        Var(self, kSlot_speed) = 0;
        ProjectileSplat(self);
        // No return follows, so the trail draw still runs on the last step and can add one gore to
        // the splat's four.
        instance_destroy(self);
    }
    if (round(random_real(6)) == kProjectileTrailDraw) {
        GMLVarHandle created;
        ProjectileGore(created, ProjectileReal(self, kSlot_x), ProjectileReal(self, kSlot_y));
    }
}

void obj_player_projectile_848_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The splat reads the position afterwards, which counts on the instance staying readable for
    // the rest of the event.
    instance_destroy(self);
    ProjectileSplat(self);
}

void obj_player_projectile_848_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Asked about the projectile's own object, which no enemy type resists: every enemy dies, dogs and bosses too.
    scr_enemy_resists_knockdown(self, other, Var(self, kSlot_object_index));
    GMLVarHandle decal;
    const double x = ProjectileReal(self, kSlot_x), y = ProjectileReal(self, kSlot_y);
    // The decal alone, without the splat's four gore, since the kill throws five of its own.
    instance_create(decal, x, y, obj_floor_decal_242.ToObject());
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    ProjectileKillEnemy(other, self);
    // Last, since the kill reads this projectile's direction through global.attacker.
    instance_destroy(self);
}

} // namespace gml
