/*
 * Answers the bullets' collisions through helpers shared by the player's and the enemy's handlers.
 * A stop moves the bullet to contact, makes the flash and the sparks ahead of it and then destroys
 * it, in that order, since the effects read its position and direction. Glass and windows leave
 * the bullet alive. Doors end it and take over part of its motion, by a constant row the handler
 * chooses. What outlasts a hit is kept on the instances, such as the glass entry on the bullet and
 * the swing on the door.
 */
#include "game/objects/world/ProjectileImpacts.h"

#include <optional>

#include "game/objects/player/PlayerMelee.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The impact point lies this far ahead of the bullet; the glass entry point this far behind it.
constexpr double kImpactAhead = 14;
constexpr double kImpactEntryBehind = 16;
constexpr int32_t kImpactSparks = 4;
constexpr double kImpactSparkSpeed = 4;
constexpr double kImpactSmokeSpeed = 0.5;
// Back-scattered sparks fly within 40 degrees of straight back: direction - 140 - random(80).
constexpr double kImpactBackFrom = 140;
// At direction 0 this spans -140 to -220, with straight back, -180, in the middle.
constexpr double kImpactBackRange = 80;
// Doors: a push only below this swing, a state only above the other.
constexpr double kImpactPushLimit = 8;
constexpr double kImpactStateSwing = 3.5;
// From rest, a signed motion of 20 gives a swing of 4 and sets the state; one of 16 gives 3.2 and
// does not.
constexpr double kImpactPushShare = 0.2;

double ImpactReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// P: the point ahead of the bullet, taken when a block runs.
struct ImpactPoint {
    double x, y;
};
// Worked out afresh by each caller, so it follows a bullet that has just been moved. At (100, 50)
// and direction 90 it is (100, 36).
ImpactPoint ImpactAhead(GMLObjectInstance* bullet)
{
    const double direction = ImpactReal(bullet, kSlot_direction);
    return {ImpactReal(bullet, kSlot_x) + lengthdir_x(kImpactAhead, direction),
            ImpactReal(bullet, kSlot_y) + lengthdir_y(kImpactAhead, direction)};
}

void BulletImpactFlash(GMLObjectInstance* bullet)
{
    const ImpactPoint p = ImpactAhead(bullet);
    GMLVarHandle& direction = Var(bullet, kSlot_direction);
    GMLVarHandle created;
    instance_create(created, p.x, p.y, obj_effect_17.ToObject());
    created.Member(kSlot_image_angle) = direction;
    instance_create(created, p.x, p.y, obj_effect_18.ToObject());
    created.Member(kSlot_image_angle) = direction;
    created.Member(kSlot_direction) = random_real(360);
    created.Member(kSlot_speed) = random_real(kImpactSmokeSpeed);
}

enum class ImpactSpray { Scattered, Back };

// Only the chosen branch of the conditional is evaluated, so each spark takes two random numbers
// in either mode, one for direction and one for speed.
void ImpactSparks(GMLObjectInstance* bullet, ImpactSpray spray)
{
    const ImpactPoint p = ImpactAhead(bullet);
    GMLVarHandle created;
    for (int32_t i = 0; i < kImpactSparks; ++i) {
        instance_create(created, p.x, p.y, obj_effect_36.ToObject());
        const double back = ImpactReal(bullet, kSlot_direction) - kImpactBackFrom;
        created.Member(kSlot_direction) =
            spray == ImpactSpray::Scattered ? random_real(360) : back - random_real(kImpactBackRange);
        created.Member(kSlot_speed) = random_real(kImpactSparkSpeed);
    }
}

// The player bullet's first glass only: the point 16 px behind it.
void ImpactGlassEntry(GMLObjectInstance* bullet)
{
    // Starts at 0 in the player bullet's create event; once it is 1, later panes leave the stored
    // point alone. The enemy bullet's create event does not set it, and the enemy handlers do not
    // come here.
    GMLVarHandle& passed = Var(bullet, kSlot_world_flag_311);
    if (passed != 0)
        return;
    passed = 1;
    const double direction = ImpactReal(bullet, kSlot_direction);
    Var(bullet, kSlot_enemy_value_362) = ImpactReal(bullet, kSlot_x) - lengthdir_x(kImpactEntryBehind, direction);
    Var(bullet, kSlot_enemy_value_363) = ImpactReal(bullet, kSlot_y) - lengthdir_y(kImpactEntryBehind, direction);
}

// Two steps of travel: at speed 16 the bullet is moved 32 px at most.
double ImpactContactReach(GMLObjectInstance* bullet) { return 2 * ImpactReal(bullet, kSlot_speed); }

void ImpactMoveToContact(GMLObjectInstance* bullet)
{
    move_contact_solid(bullet, bullet, ImpactReal(bullet, kSlot_direction), ImpactContactReach(bullet));
}

// Stopped: the flash, the sparks thrown back, the bullet gone.
void ImpactStopBullet(GMLObjectInstance* bullet)
{
    BulletImpactFlash(bullet);
    ImpactSparks(bullet, ImpactSpray::Back);
    instance_destroy(bullet);
}

// Compares the exact object, so a descendant of either glass object would not count as glass.
bool ImpactIsGlass(GMLObjectInstance* touched)
{
    const GMLVarHandle& object = Var(touched, kSlot_object_index);
    return object == obj_glass_39 || object == obj_glass_38;
}

enum class ImpactShooter { Player, Enemy };

// Glass gets the effects and stays whole, the two window objects shatter, and other objects under
// the parent are ignored. None of these paths destroys the bullet.
void ImpactWindowHit(GMLObjectInstance* bullet, GMLObjectInstance* touched, ImpactShooter shooter)
{
    const bool player = shooter == ImpactShooter::Player;
    if (ImpactIsGlass(touched)) {
        // Done before the effects, so the flash, the sparks and the entry point are all taken from
        // the advanced position.
        if (player && Var(bullet, kSlot_solid) == 1) {
            Var(bullet, kSlot_x) += Var(bullet, kSlot_hspeed);
            Var(bullet, kSlot_y) += Var(bullet, kSlot_vspeed);
        }
        BulletImpactFlash(bullet);
        ImpactSparks(bullet, ImpactSpray::Scattered);
        if (player)
            ImpactGlassEntry(bullet);
        return;
    }
    const GMLVarHandle& object = Var(touched, kSlot_object_index);
    const bool row = object == obj_window_55;
    if (!row && object != obj_window_57)
        return;
    if (player)
        scr_add_stat(bullet, touched, u"Windows", GMLVarHandle(1));
    // The shards fly to the side the bullet is heading for; a bullet along the pane sends them up (or left).
    Var(touched, kSlot_turn_sign) = Var(bullet, row ? kSlot_vspeed : kSlot_hspeed) > 0 ? -1 : 1;
    WindowShatter(touched, !row, std::nullopt, WindowSound::OneUnlessPlaying);
}

// A door push row: K is the bullet's hspeed or vspeed times the sign; S the state a large swing sets.
struct ImpactDoorPush {
    int32_t motionSlot;
    double sign;
    int32_t state;
};

// A bullet with hspeed 20 pushes by 0.2 x -20 = -4 on this row and by +4 on the player's door
// parent row.
constexpr ImpactDoorPush kImpactPlayerDoor420{kSlot_hspeed, -1, 1};
constexpr ImpactDoorPush kImpactPlayerDoor31{kSlot_vspeed, -1, 1};
constexpr ImpactDoorPush kImpactPlayerDoor173{kSlot_vspeed, 1, 1};
constexpr ImpactDoorPush kImpactPlayerDoorParent{kSlot_hspeed, 1, 1};
constexpr ImpactDoorPush kImpactEnemyDoor31{kSlot_vspeed, 1, 2};
constexpr ImpactDoorPush kImpactEnemyDoorParent{kSlot_hspeed, 1, 2};

void ImpactPushDoor(GMLObjectInstance* bullet, GMLObjectInstance* door, const ImpactDoorPush& row)
{
    BulletImpactFlash(bullet);
    // The push below still reads the bullet's motion, so it counts on a destroyed instance keeping
    // its variables until the event ends.
    instance_destroy(bullet);
    if (Var(door, kSlot_solid) == 1)
        return;
    GMLVarHandle& swing = Var(door, kSlot_door_swing);
    // The limit applies to the swing before the push, in either direction, so the result can pass
    // it: 7 plus a push of 4 gives 11.
    if (abs(swing.ToReal()) < kImpactPushLimit) {
        swing += kImpactPushShare * (row.sign * ImpactReal(bullet, row.motionSlot));
        if (swing > kImpactStateSwing)
            Var(door, kSlot_door_state) = row.state;
    }
}

} // namespace

void obj_player_bullet_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Kept as the game has it: glass is no wall (it sits under the window parent), so this branch never runs.
    if (ImpactIsGlass(other)) {
        BulletImpactFlash(self);
        ImpactSparks(self, ImpactSpray::Scattered);
        ImpactGlassEntry(self);
        return;
    }
    // Contact comes first, so the flash appears 14 px ahead of the contact position and not of
    // where the event found the bullet.
    ImpactMoveToContact(self);
    ImpactStopBullet(self);
}

void obj_enemy_bullet_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (ImpactIsGlass(other)) {
        BulletImpactFlash(self);
        ImpactSparks(self, ImpactSpray::Scattered);
        return;
    }
    // move_contact_solid ignores a wall that is not solid, hence move_contact_all in the other
    // branch.
    if (Var(other, kSlot_solid) == 1) {
        ImpactMoveToContact(self);
    } else {
        // Backs out first, because a bullet already overlapping the wall would count as in contact
        // and not move. At x 100 with hspeed 20 it returns to 80 and may then advance up to 40.
        Var(self, kSlot_x) -= Var(self, kSlot_hspeed);
        Var(self, kSlot_y) -= Var(self, kSlot_vspeed);
        move_contact_all(self, self, ImpactReal(self, kSlot_direction), ImpactContactReach(self));
    }
    ImpactStopBullet(self);
}

void obj_player_bullet_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactWindowHit(self, other, ImpactShooter::Player);
}

void obj_enemy_bullet_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactWindowHit(self, other, ImpactShooter::Enemy);
}

void obj_player_bullet_collision_obj_door_420(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactPushDoor(self, other, kImpactPlayerDoor420);
}

void obj_player_bullet_collision_obj_door_31(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactPushDoor(self, other, kImpactPlayerDoor31);
}

void obj_player_bullet_collision_obj_door_173(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactPushDoor(self, other, kImpactPlayerDoor173);
}

void obj_player_bullet_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactPushDoor(self, other, kImpactPlayerDoorParent);
}

void obj_enemy_bullet_collision_obj_door_31(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactPushDoor(self, other, kImpactEnemyDoor31);
}

void obj_enemy_bullet_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ImpactPushDoor(self, other, kImpactEnemyDoorParent);
}

void shared_bullet_collision_obj_target_191(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(other, kSlot_solid) != 1)
        return;
    // The same two calls as for a solid wall, so the reach and the sparks are the same too.
    ImpactMoveToContact(self);
    ImpactStopBullet(self);
}

} // namespace gml
