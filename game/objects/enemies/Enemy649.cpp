/*
 * Moves an enemy between walking, staggering in spr_1115 after a bullet, and lying as a separate
 * knocked-down object. A staggering step only checks walls; a walking step runs the AI, fells
 * family members that do not resist, and last tests whether the player knocks it down. The phases
 * are tied by wander_direction: the draw keeps it equal to the heading while walking and freezes
 * it during a stagger, so the animation end can restore it. The lying body stores its slide
 * direction there and rises facing the opposite way.
 */
#include "game/objects/enemies/Enemy649.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "game/objects/enemies/Enemy159.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/KnockdownResistance.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kWalkSpeed = 2;
constexpr double kStaggerSpeed = 1;
constexpr double kStaggerFrames = 0.2;
// Steps of motion tested ahead: at hspeed 1 the wall test looks 2 px further.
constexpr double kStaggerLookAhead = 2;
constexpr double kKnockReach = 24;
constexpr double kSlideSpeed = 1.5;
// The lying time is this base plus a draw below 120, so from 100 up to just under 220.
constexpr double kLyingBase649 = 100;
constexpr double kLyingRange649 = 120;
constexpr double kGetUpClearance = 16;

// Pointers to the handles, so each comparison reads the handle's current value.
const GMLVarHandle* const kKnockDownSprites[] = {&spr_133, &spr_18,  &spr_87,   &spr_4,    &spr_5,
                                                 &spr_303, &spr_321, &spr_167,  &spr_1284, &spr_1295,
                                                 &spr_1283, &spr_1282, &spr_1101};

constexpr EnemyDrawSwitches k649Draw{false, EnemyDrawAngle::Facing, true, &spr_1116, nullptr};

double Of649(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

bool IsKnockDownSprite(const GMLVarHandle& sprite)
{
    for (const GMLVarHandle* candidate : kKnockDownSprites) {
        if (sprite == *candidate)
            return true;
    }
    return false;
}

// Every enemy of the family that does not resist becomes an obj_enemy_826 and throws its weapon off; the list is
// the one at the start, so the bodies made here are not visited.
void FellTheFamily(GMLObjectInstance* self)
{
    std::vector<GMLVarHandle> family;
    With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        // The id is kept rather than the instance pointer, because instances may be gone by the
        // time the second loop reaches them.
        GMLVarHandle id;
        id = Var(enemy, kSlot_id);
        family.push_back(std::move(id));
    });
    for (const GMLVarHandle& id : family) {
        GMLObjectInstance* enemy = id.ToInstance();
        // An id that no longer resolves to an instance is skipped.
        if (!enemy)
            continue;
        // An enemy that resists stays in play with its sprite and weapon; only active is set.
        if (scr_enemy_resists_knockdown(enemy, self, Var(enemy, kSlot_object_index)) == 1) {
            Var(enemy, kSlot_active) = 1;
            continue;
        }
        const double x = Of649(enemy, kSlot_x), y = Of649(enemy, kSlot_y);
        GMLVarHandle& created = Var(enemy, kSlot_new_instance);
        instance_create(created, x, y, obj_enemy_826.ToObject());
        if (GMLObjectInstance* body = created.ToInstance())
            Var(body, kSlot_image_angle) = Var(enemy, kSlot_wander_direction);
        const GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
        // These two sprites throw nothing; the enemy is still replaced by its body.
        if (sprite == spr_34 || sprite == spr_1408) {
            Var(enemy, kSlot_active) = 1;
        } else {
            // The same handle is reused, so the body must have received its angle before this
            // line.
            instance_create(created, x, y, obj_thrown_weapon.ToObject());
            if (GMLObjectInstance* weapon = created.ToInstance()) {
                Var(weapon, kSlot_direction) = random_real(360);
                // The weapon's frame is looked up from the sprite the enemy still wears, and its
                // remaining ammo goes along.
                Var(weapon, kSlot_image_index) = scr_weapon_from_sprite(enemy, self, sprite);
                Var(weapon, kSlot_ammo) = Var(enemy, kSlot_ammo);
            }
        }
        // Destroyed last, since its position, sprite and ammo are read above.
        instance_destroy(enemy);
    }
}

// The player's touch with a knock-down sprite, 24 px short of it along its facing or where it stands.
bool KnockedByPlayer(GMLObjectInstance* self)
{
    // The cheap sprite test comes first and spares the two collision tests on most steps.
    if (!IsKnockDownSprite(FirstOf(obj_player_parent, kSlot_sprite_index)))
        return false;
    const double facing = FirstOf(obj_player_parent, kSlot_facing).ToReal();
    const double x = Of649(self, kSlot_x), y = Of649(self, kSlot_y);
    // The enemy's own mask is tested at a shifted place: with the player facing 0, an enemy at x
    // 100 is tried at x 76, so a player up to 24 px short of touching counts.
    return place_meeting(self, self, x - lengthdir_x(kKnockReach, facing), y - lengthdir_y(kKnockReach, facing),
                         obj_player_parent) ||
           place_meeting(self, self, x, y, obj_player_parent);
}

void KnockDown(GMLObjectInstance* self)
{
    const double x = Of649(self, kSlot_x), y = Of649(self, kSlot_y);
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, x, y, obj_enemy_649_knocked_down.ToObject());
    if (GMLObjectInstance* body = created.ToInstance()) {
        GMLVarHandle& direction = Var(body, kSlot_direction);
        // The angle runs from the player to the enemy, so the body slides away: a player straight
        // below gives 90, which is up the screen.
        direction = point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                    FirstOf(obj_player_parent, kSlot_y).ToReal(), x, y);
        // At friction 0.1 a speed of 1.5 is used up in about 15 steps.
        Var(body, kSlot_speed) = kSlideSpeed;
        Var(body, kSlot_friction) = 0.1;
        // Kept apart from direction because the rising enemy takes its facing from it.
        Var(body, kSlot_wander_direction) = direction;
    }
    sound_play(snd_12.ToSound());
    sound_play(snd_17.ToSound());
    instance_destroy(self);
}

} // namespace

// The span views a static array, so it stays valid for callers to keep.
std::span<const GMLVarHandle* const> Enemy649KnockDownSprites() { return kKnockDownSprites; }

void obj_enemy_649_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_enemy_init_ai_649(self, other);
    EnemyWalkerStart(self, kWalkSpeed);
}

void obj_enemy_649_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Global(kGlobal_level_active) = 1;
    // During a stagger the AI, the felling and the knock-down test are all skipped.
    if (Var(self, kSlot_sprite_index) == spr_1115) {
        solid_group_enable(GMLVarHandle());
        GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
        GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
        const double x = Of649(self, kSlot_x), y = Of649(self, kSlot_y);
        // Each axis is tested by itself, so a body pushed diagonally into a wall loses only the
        // blocked part and slides along it.
        if (!place_free(self, self, x + hspeed.ToReal() * kStaggerLookAhead, y))
            hspeed = 0;
        if (!place_free(self, self, x, y + vspeed.ToReal() * kStaggerLookAhead))
            vspeed = 0;
        solid_group_disable(GMLVarHandle());
        return;
    }
    solid_group_enable(GMLVarHandle());
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    // On a path the animation is fixed at 0.2, which equals what the walking speed 2 gives in the
    // other branch.
    if (Var(self, kSlot_path_index) > 0) {
        imageSpeed = 0.2;
        if (Var(self, kSlot_ai_state) == 0 && Var(self, kSlot_path_position) == 1)
            path_end(self);
    } else if (imageSpeed < 1) {
        imageSpeed = Var(self, kSlot_speed) * 0.1;
    }
    scr_enemy_ai_649(self, other);
    solid_group_disable(GMLVarHandle());
    // Runs on each step without a stagger, so enemies that appear later are felled too.
    FellTheFamily(self);
    // The return matters: the knock-down test below reads the player's sprite, facing and
    // position.
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_ai_state) = 0;
        GMLVarHandle& direction = Var(self, kSlot_direction);
        direction = round(direction.ToReal() * 0.1) * 10;
        return;
    }
    // Must stay last, because a knock-down destroys this instance.
    if (KnockedByPlayer(self))
        KnockDown(self);
}

void obj_enemy_649_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLObjectInstance* bullet = other;
    // Read before the bullet is destroyed; the stagger below still needs it.
    const double bulletDirection = Of649(bullet, kSlot_direction);
    // Takes the bullet back by one step of its motion, so the spark appears before the point of
    // overlap.
    Var(bullet, kSlot_x) -= Var(bullet, kSlot_hspeed);
    Var(bullet, kSlot_y) -= Var(bullet, kSlot_vspeed);
    GMLVarHandle& spark = Var(bullet, kSlot_new_instance);
    instance_create(spark, Of649(bullet, kSlot_x), Of649(bullet, kSlot_y), obj_effect_18.ToObject());
    if (GMLObjectInstance* effect = spark.ToInstance())
        Var(effect, kSlot_image_angle) = bulletDirection - 180;
    instance_destroy(bullet);

    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The bullet is used up even here, but a second hit does not restart a stagger or change its
    // direction.
    if (sprite == spr_1115)
        return;
    sprite = spr_1115;
    // Pushes the enemy along the bullet's path; wander_direction is left as it was for the way
    // back.
    Var(self, kSlot_direction) = bulletDirection;
    Var(self, kSlot_speed) = kStaggerSpeed;
    Var(self, kSlot_image_index) = 1;
    // At 0.2 a frame lasts 5 steps, and the stagger lasts until the animation ends.
    Var(self, kSlot_image_speed) = kStaggerFrames;
}

void obj_enemy_649_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Other sprites simply loop; only the end of a stagger changes anything.
    if (sprite != spr_1115)
        return;
    sprite = spr_45;
    // Undoes the bullet's push by taking back the heading from before the hit.
    Var(self, kSlot_direction) = Var(self, kSlot_wander_direction);
    Var(self, kSlot_speed) = kWalkSpeed;
}

void obj_enemy_649_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // While staggering it keeps facing the way it faced when hit, though it slides along the bullet.
    if (Var(self, kSlot_sprite_index) == spr_1115)
        Var(self, kSlot_active) = 1;
    else
        Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    // Called after wander_direction is settled, so the drawing sees this step's value.
    EnemyDraw(self, other, k649Draw);
}

void obj_enemy_649_knocked_down_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Holds the body on frame 1; its animation end cannot come while image_speed stays 0.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = 0.1;
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_delay_timer) = random_real(kLyingRange649) + kLyingBase649;
}

void obj_enemy_649_knocked_down_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Of649(self, kSlot_x), Of649(self, kSlot_y), obj_enemy_649.ToObject());
    if (GMLObjectInstance* risen = created.ToInstance()) {
        GMLVarHandle& facing = Var(risen, kSlot_wander_direction);
        // Turns the slide around and snaps it to a right angle: a slide of 100 gives -80, then
        // -0.89, rounds to -1 and ends as -90.
        facing = round((Of649(self, kSlot_wander_direction) - 180) / 90) * 90;
        // Set after the creation, because the create event starts the enemy in state 0.
        Var(risen, kSlot_ai_state) = 1;
        // Moves the risen enemy at most 16 px along its facing to get clear of a solid.
        move_outside_solid(risen, risen, facing.ToReal(), kGetUpClearance);
    }
    instance_destroy(self);
}

} // namespace gml
