/*
 * Moves a thrown object through flight, hits, bounces and pick-up. While its speed is above 0, the
 * step tests it against the enemies and hands each hit to scr_thrown_weapon_hit_enemy. Doors and
 * windows go through Bounce, which sets kSlot_level_flag_366 so that later steps spin and slow the
 * object, while a wall just stops it. Once it is at rest the player variant 589 can collect it as
 * ammo. The trio enemy has its own collision, which destroys both instances and leaves a corpse
 * and blood.
 */
#include "game/objects/effects/ThrownObject594.h"

#include "game/objects/effects/ThrownWeapons.h"
#include "game/scripts/combat/ThrownWeaponKills.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace thrown_object_594 {

constexpr double kSpinPerSpeed = 10;
constexpr double kFrictionAfterBounce = 0.2;
constexpr double kBounceKeeps = 0.3;
constexpr double kContactReach = 12;
constexpr int32_t kHitText = 1523;
constexpr int32_t kComboAfterHit = 240;
constexpr double kEnemyFloorBase = 12;
constexpr double kEnemyFloorPerMultiplier = 4;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void Play(const GMLVarHandle& sound) { sound_play(sound.ToSound()); }

// The door and window bounce: from now on the object spins and slows.
void Bounce(GMLObjectInstance* self)
{
    // The step reads this flag; until the first bounce the object flies without spin or added
    // friction.
    Var(self, kSlot_level_flag_366) = 1;
    move_bounce_all(GMLVarHandle(self), GMLVarHandle(self), false);
    // A speed of 10 drops to 3, which the friction of 0.2 then uses up in about 15 steps.
    Var(self, kSlot_speed) *= kBounceKeeps;
    Play(snd_15);
}

// A drop of blood at about `reach` px along the trio enemy's attack angle (y drawn before x), turned away from
// that point.
void Drop(GMLObjectInstance* enemy, GMLVarHandle& made, const GMLVarHandle& object, double reach)
{
    const double angle = Real(enemy, kSlot_attack_angle);
    // Each coordinate is scattered by up to 3 px either way. With reach 8 and angle 0, x lands 5
    // to 11 px right of the enemy.
    const double y = Real(enemy, kSlot_y) - 3 + random_real(6) + lengthdir_y(reach, angle);
    const double x = Real(enemy, kSlot_x) - 3 + random_real(6) + lengthdir_x(reach, angle);
    instance_create(made, x, y, object.ToObject());
}

void BloodDrop(GMLObjectInstance* enemy, bool darkSprite, double baseSpeed, double extraSpeed)
{
    // This refers to the enemy's own slot, which Drop fills with the new instance, so the writes
    // below reach the latest drop.
    GMLVarHandle& made = Var(enemy, kSlot_new_instance);
    Drop(enemy, made, obj_gore_15, 8);
    const double angle = Real(enemy, kSlot_attack_angle);
    const double scale = 1 - random_real(0.2);
    made.Member(kSlot_image_xscale) = scale;
    made.Member(kSlot_image_yscale) = scale;
    // The heading runs from the unscattered point 8 px out to where the drop really landed, so the
    // scatter also decides which way it flies and several drops spread apart.
    const double away =
        point_direction(Real(enemy, kSlot_x) + lengthdir_x(8, angle), Real(enemy, kSlot_y) + lengthdir_y(8, angle),
                        made.Member(kSlot_x).ToReal(), made.Member(kSlot_y).ToReal());
    made.Member(kSlot_image_angle) = away;
    if (darkSprite)
        made.Member(kSlot_sprite_index) = spr_90;
    made.Member(kSlot_direction) = away;
    made.Member(kSlot_speed) = baseSpeed + random_real(extraSpeed);
}

} // namespace thrown_object_594

void obj_thrown_object_594_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace thrown_object_594;
    Var(self, kSlot_wander_direction) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_level_flag_366) = 0;
    // The roll rounds to 0 or 1 and becomes -1 or 1, the spin's sense for the object's whole life:
    // 0.2 gives -1 and 0.7 gives 1.
    Var(self, kSlot_prop_value_383) = round(random_real(1)) * 2 - 1;
}

void obj_thrown_object_594_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace thrown_object_594;
    if (Var(self, kSlot_level_flag_366) == 1) {
        // The spin follows the speed, so it fades out as the object slows: at speed 3 it turns 30
        // degrees a step, at speed 0 none.
        Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_383) * Var(self, kSlot_speed) * kSpinPerSpeed;
        Var(self, kSlot_friction) = kFrictionAfterBounce;
    }
    if (!(Var(self, kSlot_speed) > 0))
        return;
    // The sprite serves as the mask only for the enemy tests below; spr_101 is put back after the
    // loop, so an early return must not be added in between.
    Var(self, kSlot_mask_index) = Var(self, kSlot_sprite_index);
    // This has to be set before the loop, because place_meeting takes its target from this global.
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    With(obj_enemy_parent, [self](GMLObjectInstance* enemy) {
        const GMLVarHandle& kind = Var(enemy, kSlot_object_index);
        // These two kinds are set active wherever they are, in each step the object moves, and
        // skip the hit test.
        if (kind == obj_enemy_dog || kind == obj_enemy_162) {
            Var(enemy, kSlot_active) = 1;
            return;
        }
        // The return leaves only this enemy's turn; the loop goes on, so one step can hit several
        // enemies.
        if (!place_meeting(GMLVarHandle(enemy), GMLVarHandle(self), Real(enemy, kSlot_x), Real(enemy, kSlot_y),
                           Global(kGlobal_attacker)))
            return;
        scr_thrown_weapon_hit_enemy(enemy, self);
        ds_list_add(Global(kGlobal_stats_list).ToList(), GMLVarHandle(GameText(kHitText)));
        Global(kGlobal_combo_timer) = kComboAfterHit;
        // The amount is raised to a floor and never lowered here. With a multiplier of 3 the floor
        // is 24, so 10 becomes 24 and 30 stays.
        const double least = kEnemyFloorBase + Global(kGlobal_combo_multiplier).ToReal() * kEnemyFloorPerMultiplier;
        GMLVarHandle& amount = Global(kGlobal_enemy_amount_583);
        if (amount < least)
            amount = least;
    });
    Var(self, kSlot_mask_index) = spr_101;
}

void obj_thrown_object_594_collision_obj_enemy_trio_593(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace thrown_object_594;
    GMLVarHandle& splash = Var(self, kSlot_new_instance);
    instance_create(splash, Real(self, kSlot_x), Real(self, kSlot_y), obj_gore_13.ToObject());
    // Straight back would be 180 degrees off the flight. This gives 160 to 170 degrees off, so a
    // flight at 0 sends the splash between 190 and 200.
    const double back = Real(self, kSlot_direction) - 170 + random_real(10);
    splash.Member(kSlot_direction) = back;
    splash.Member(kSlot_speed) = 1;
    splash.Member(kSlot_image_angle) = back;
    const double scale = 0.8 + random_real(0.2);
    splash.Member(kSlot_image_xscale) = scale;
    splash.Member(kSlot_image_yscale) = scale;
    instance_destroy(GMLVarHandle(self));
    // Destroying only queues the removal, so self's direction can still be read here.
    Global(kGlobal_temp_angle) = Var(self, kSlot_direction);

    GMLObjectInstance* enemy = other;
    const GMLVarHandle angle = Global(kGlobal_temp_angle);
    // The corpse shares the enemy's kSlot_new_instance with the drops made below, so its fields
    // must be set before the first BloodDrop replaces the instance in that slot.
    GMLVarHandle& corpse = Var(enemy, kSlot_new_instance);
    instance_create(corpse, Real(enemy, kSlot_x), Real(enemy, kSlot_y), obj_corpse.ToObject());
    corpse.Member(kSlot_sprite_index) = spr_1038;
    corpse.Member(kSlot_image_index) = floor(random_real(4));
    corpse.Member(kSlot_speed) = 1.5;
    corpse.Member(kSlot_direction) = angle;
    corpse.Member(kSlot_image_angle) = angle;
    // Drop and BloodDrop read this angle, so it has to be the throw's direction before they run.
    Var(enemy, kSlot_attack_angle) = angle;
    Var(enemy, kSlot_saved_solid) = 0;
    for (int32_t i = 0; i < 2; ++i)
        BloodDrop(enemy, true, 2, 4);
    BloodDrop(enemy, false, 1, 5);
    GMLVarHandle& gore = Var(enemy, kSlot_new_instance);
    Drop(enemy, gore, obj_gore_13, 16);
    const double goreScale = 1.2 - random_real(0.2);
    gore.Member(kSlot_image_xscale) = goreScale;
    gore.Member(kSlot_image_yscale) = goreScale;
    // The gore leaves within 20 degrees of the throw's direction, at speed 2 to 3.
    const double spread = Real(enemy, kSlot_attack_angle) - 20 + random_real(40);
    gore.Member(kSlot_image_angle) = spread;
    gore.Member(kSlot_direction) = spread;
    gore.Member(kSlot_speed) = 2 + random_real(1);
    gore.Member(kSlot_friction) = 0.15;
    instance_destroy(GMLVarHandle(enemy));
    Play(choose(snd_8, snd_7));
    instance_destroy(GMLVarHandle(self)); // already queued: nothing more
}

void obj_thrown_object_594_collision_obj_player_variant_589(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace thrown_object_594;
    // A moving object passes the player by; only one at rest becomes ammo.
    if (Var(self, kSlot_speed) > 0)
        return;
    Var(other, kSlot_ammo) += 1;
    instance_destroy(GMLVarHandle(self));
    Play(snd_9);
}

void obj_thrown_object_594_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace thrown_object_594;
    const GMLVarHandle& kind = Var(other, kSlot_object_index);
    if ((kind == obj_glass_39 || kind == obj_glass_38) && Var(self, kSlot_speed) > 0) {
        // For these two kinds the last movement is undone first, then the object is pushed up to
        // 12 px along its old direction until it touches, so it rests against the pane and not
        // inside it.
        Var(self, kSlot_x) -= Var(self, kSlot_hspeed);
        Var(self, kSlot_y) -= Var(self, kSlot_vspeed);
        Var(self, kSlot_speed) = 0;
        move_contact_all(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_direction), kContactReach);
        Play(snd_15);
    }
    // The break is tried for every kind of window, and 0 means no breaking sounds.
    const int32_t broken = BreakWindowByThrow(self, other);
    if (broken != 0) {
        Play(snd_22);
        Play(snd_23);
        if (broken == 55)
            Play(snd_11);
    }
    // An object stopped above stays at rest, since 0.3 times a speed of 0 is still 0.
    Bounce(self);
}

void obj_thrown_object_594_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    thrown_object_594::Bounce(self);
}

void obj_thrown_object_594_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace thrown_object_594;
    // No Bounce here: an object that meets a wall first stops without spinning, and with its speed
    // at 0 it can be picked up.
    Var(self, kSlot_speed) = 0;
    move_contact_solid(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_direction), kContactReach);
    Play(snd_15);
}

} // namespace gml
