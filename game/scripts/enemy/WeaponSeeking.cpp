/*
 * Runs one step of an unarmed enemy's hunt for a floor weapon. Three entry functions share Seek
 * and differ only in their row of kFamilies. Without a target, Seek counts a timer down, scans
 * when it reaches zero, and backs away from a near player if still empty-handed; with one it walks
 * there, picks up on contact and tests for solids ahead. The state between steps lives in the
 * enemy's own slots, mainly has_target, target and alert_timer, while the nearest-instance lookup
 * works through globals that each call overwrites.
 */
#include "game/scripts/enemy/WeaponSeeking.h"

#include <array>

#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/scripts/game_flow/TableKeys.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace weapon_seeking {

// The three negative markers lie outside the range of real instance ids, so an existence test on
// them fails instead of hitting some instance.
constexpr int32_t kNoTarget = -1231423;
constexpr int32_t kNotCreated = -123123;
constexpr int32_t kNoNth = -12324;
constexpr int32_t kScanInterval = 10;
constexpr double kBackAwayWithin = 64;
constexpr double kFetchSpeed = 2;
constexpr double kBackAwayAnimation = 0.1;
constexpr double kFetchAnimation = 0.2;
constexpr double kBounceLookAhead = 3;
constexpr int32_t kLineStep = 4;

// The rows hold addresses, not values, so the object and sprite handles are read only when PickUp
// makes the enemy.
const std::array kFirstPickups{
    SeekerPickup{0, &obj_enemy_parent, &spr_43}, SeekerPickup{1, &obj_enemy_parent, &spr_114},
    SeekerPickup{2, &obj_enemy_37, &spr_111},    SeekerPickup{3, &obj_enemy_37, &spr_110},
    SeekerPickup{4, &obj_enemy_37, &spr_112},    SeekerPickup{5, &obj_enemy_37, &spr_60},
    SeekerPickup{6, &obj_enemy_parent, &spr_94}, SeekerPickup{7, &obj_enemy_parent, &spr_138},
};
const std::array kSecondPickups{
    SeekerPickup{0, &obj_enemy_parent_347, &spr_625},
    SeekerPickup{1, &obj_enemy_parent_347, &spr_647},
    SeekerPickup{16, &obj_enemy_349, &spr_626},
};
constexpr int32_t kActivatingFrame = 16;

// The order matters: the entry functions at the end pick their row by index. The rows view the
// pickup arrays without copying them, so those arrays must live as long as this table.
const std::array kFamilies{
    SeekerFamily{"scr_enemy_seek_weapon", 7, true, -1, kFirstPickups, nullptr},
    SeekerFamily{"scr_enemy_seek_weapon_b", 1, true, 16, kSecondPickups, nullptr},
    SeekerFamily{"scr_boss_seek_weapon", 7, false, -1, {}, &spr_542},
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Walls, windows and doors all block this line, so a weapon behind an intact window is not chosen
// although the enemy might see it.
bool SeesPastWalls(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty)
{
    return scr_line_blocked_by_three(self, other, Var(self, kSlot_x), Var(self, kSlot_y), tx, ty,
                                     GMLVarHandle(kLineStep), obj_wall, obj_window_parent, obj_door_parent) == 0;
}

bool NoTriggerOnLine(GMLObjectInstance* self, GMLObjectInstance* other, double tx, double ty)
{
    const GMLVarHandle me(self);
    const GMLVarHandle them(other);
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    return !collision_line(me, them, x, y, tx, ty, obj_trigger_199.ToObject(), 1, true) &&
           !collision_line(me, them, x, y, tx, ty, obj_trigger_200.ToObject(), 1, true);
}

// Whether the family takes the weapon the scan is looking at.
bool Chooses(GMLObjectInstance* self, GMLObjectInstance* other, const SeekerFamily& family, const GMLVarHandle& target)
{
    // The lookup can answer with its no-result marker, which must be turned down before any member
    // is read.
    if (!instance_exists(target))
        return false;
    const GMLVarHandle frame = target.Member(kSlot_image_index);
    const GMLVarHandle tx = target.Member(kSlot_x);
    const GMLVarHandle ty = target.Member(kSlot_y);
    if (frame <= family.highestFrame && SeesPastWalls(self, other, tx, ty) &&
        (!family.testsTriggers || NoTriggerOnLine(self, other, tx.ToReal(), ty.ToReal())))
        return true;
    // The extra frame skips the trigger test. In the second family frame 1 needs a line free of
    // triggers, frame 16 only one free of walls, windows and doors, and frame 5 fails both
    // conditions.
    return family.extraFrame >= 0 && frame == family.extraFrame && SeesPastWalls(self, other, tx, ty);
}

void Scan(GMLObjectInstance* self, GMLObjectInstance* other, const SeekerFamily& family)
{
    GMLVarHandle& loopIndex = Var(self, kSlot_loop_index);
    GMLVarHandle& target = Var(self, kSlot_target);
    GMLVarHandle& claimed = Global(kGlobal_weapon_claimed);
    // Reset on success too. The timer stands still while a target is held, so a seeker that loses
    // its target counts down from 10 to 0 over ten steps and scans on the eleventh.
    Var(self, kSlot_alert_timer) = kScanInterval;
    claimed = 0;
    // Places are tried from the nearest outward and the first accepted weapon ends the loop,
    // leaving its id in target. After a failed scan target still holds the last one rejected, so
    // has_target alone tells whether it counts.
    while (loopIndex < instance_number(obj_debris_7.ToObject()) && claimed == 0) {
        target = scr_instance_nth_nearest(self, other, obj_debris_7, loopIndex);
        if (Chooses(self, other, family, target)) {
            claimed = 1;
            Var(self, kSlot_has_target) = 1;
        }
        loopIndex += 1;
    }
}

void BackAway(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!instance_exists(obj_player_parent))
        return;
    const double px = FirstInstanceValue(obj_player_parent, kSlot_x).ToReal();
    const double py = FirstInstanceValue(obj_player_parent, kSlot_y).ToReal();
    GMLVarHandle& distance = Var(self, kSlot_player_distance);
    distance = point_distance(Real(self, kSlot_x), Real(self, kSlot_y), px, py);
    // At exactly 64 px the enemy already stays where it is.
    if (!(distance < kBackAwayWithin))
        return;
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // This angle points from the player to the enemy, so the step leads away while direction is
    // turned back toward the player. With the player at (100, 100) and the enemy at (140, 100),
    // facing is 0, direction is -180 and x becomes 141.
    facing = point_direction(px, py, Real(self, kSlot_x), Real(self, kSlot_y));
    Var(self, kSlot_direction) = facing - 180;
    const double dx = lengthdir_x(1, facing.ToReal());
    const double dy = lengthdir_y(1, facing.ToReal());
    if (place_free(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x) + dx, Real(self, kSlot_y) + dy)) {
        Var(self, kSlot_x) += dx;
        Var(self, kSlot_y) += dy;
    }
    Var(self, kSlot_image_speed) = kBackAwayAnimation;
}

// Takes the touched weapon. False when the family ends the script at once (a frame it has no armed enemy for).
bool PickUp(GMLObjectInstance* self, const SeekerFamily& family, const GMLVarHandle& target)
{
    const GMLVarHandle frame = target.Member(kSlot_image_index);
    // The seeker lives on here with has_target still 1. Its next Seek call finds the weapon gone,
    // clears the flag and stops it.
    if (family.keptSprite) {
        Var(self, kSlot_sprite_index) = *family.keptSprite;
        sound_play(snd_9.ToSound());
        instance_destroy(target);
        return true;
    }
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    made = kNotCreated;
    bool armed = false;
    for (const SeekerPickup& pickup : family.pickups) {
        if (!(frame == pickup.frame))
            continue;
        GMLVarHandle created;
        instance_create(created, Real(self, kSlot_x), Real(self, kSlot_y), pickup.object->ToObject());
        made = created;
        made.Member(kSlot_sprite_index) = *pickup.sprite;
        // The replacement inherits these two slots from the seeker, so they must be copied before
        // self is destroyed below.
        made.Member(kSlot_flags) = Var(self, kSlot_flags);
        made.Member(kSlot_enemy_flag_106) = Var(self, kSlot_enemy_flag_106);
        armed = true;
    }
    if (family.extraFrame >= 0 && frame == kActivatingFrame)
        Var(self, kSlot_active) = 1;
    else if (!armed)
        return false;
    // The rounds left move over to the new enemy, which has to happen while the weapon still
    // exists.
    if (instance_exists(target))
        made.Member(kSlot_ammo) = target.Member(kSlot_ammo);
    sound_play(snd_9.ToSound());
    instance_destroy(target);
    instance_destroy(GMLVarHandle(self));
    return true;
}

// A seeker running into a solid reverses the blocked axes and gives the weapon up.
void Bounce(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle me(self);
    const GMLVarHandle them(other);
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    const double hs = Real(self, kSlot_hspeed) * kBounceLookAhead;
    const double vs = Real(self, kSlot_vspeed) * kBounceLookAhead;
    // At the fetch speed of 2 this looks 6 px ahead. If only the diagonal spot is blocked, as at a
    // corner, neither axis is reversed but the target is still dropped.
    if (place_free(me, them, x + hs, y + vs))
        return;
    if (!place_free(me, them, x + hs, y))
        Var(self, kSlot_hspeed) = -Var(self, kSlot_hspeed);
    if (!place_free(me, them, x, y + vs))
        Var(self, kSlot_vspeed) = -Var(self, kSlot_vspeed);
    Var(self, kSlot_has_target) = 0;
}

void Seek(GMLObjectInstance* self, GMLObjectInstance* other, const SeekerFamily& family)
{
    if (GMLStubRegistry::RunFake(family.script, self, other))
        return;
    // Must come before BackAway and Bounce, whose place_free tests depend on what is solid. Each
    // way out below this line has to disable the group again; the return above happens before it
    // is enabled.
    solid_group_enable(GMLVarHandle());
    // A reference to the slot, so what Scan writes is seen by the tests further down.
    GMLVarHandle& hasTarget = Var(self, kSlot_has_target);
    GMLVarHandle& target = Var(self, kSlot_target);
    if (hasTarget == 0) {
        Var(self, kSlot_loop_index) = 0;
        target = kNoTarget;
        GMLVarHandle& timer = Var(self, kSlot_alert_timer);
        if (timer > 0)
            timer -= 1;
        else
            Scan(self, other, family);
        if (hasTarget == 0)
            BackAway(self, other);
    }
    // Not an else branch: a weapon found by this step's scan is walked toward in the same step.
    if (hasTarget == 1) {
        if (!instance_exists(target)) {
            hasTarget = 0;
            Var(self, kSlot_speed) = 0;
        } else {
            Var(self, kSlot_speed) = kFetchSpeed;
            Var(self, kSlot_direction) = point_direction(Real(self, kSlot_x), Real(self, kSlot_y),
                                                         target.Member(kSlot_x).ToReal(),
                                                         target.Member(kSlot_y).ToReal());
            Var(self, kSlot_image_speed) = kFetchAnimation;
            // PickUp gets a copy of the id because target refers to a slot of self, which PickUp
            // may destroy.
            if (place_meeting(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x), Real(self, kSlot_y),
                              target) &&
                !PickUp(self, family, ValueCopy(target))) {
                // Mended: the game's early end left the window group solid until some later disable.
                solid_group_disable(GMLVarHandle());
                return;
            }
            Bounce(self, other);
        }
    }
    solid_group_disable(GMLVarHandle());
}

} // namespace weapon_seeking

std::span<const SeekerFamily> SeekerFamilies() { return weapon_seeking::kFamilies; }

void scr_enemy_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    weapon_seeking::Seek(self, other, weapon_seeking::kFamilies[0]);
}

void scr_enemy_seek_weapon_b(GMLObjectInstance* self, GMLObjectInstance* other)
{
    weapon_seeking::Seek(self, other, weapon_seeking::kFamilies[1]);
}

void scr_boss_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    weapon_seeking::Seek(self, other, weapon_seeking::kFamilies[2]);
}

// Sorts all distances, takes the value at place n, then searches for the instance that has it.
// With distances 30, 10 and 20 and n = 1, the sorted list is 10, 20, 30 and the instance at 20 is
// returned.
GMLVarHandle scr_instance_nth_nearest(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& object,
                                      const GMLVarHandle& n)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_instance_nth_nearest"))
        return (*fake)(self, other, {object, n});
    GMLVarHandle& list = Global(kGlobal_distance_list);
    list.SetList(ds_list_create()); // frees the list of the previous call
    // The position goes into globals because distanceOf measures from them in both passes. The
    // same inputs give the same number, which lets the second pass compare for equality.
    Global(kGlobal_temp_x) = Var(self, kSlot_x);
    Global(kGlobal_temp_y) = Var(self, kSlot_y);
    auto distanceOf = [](GMLObjectInstance* instance) {
        return GMLVarHandle(point_distance(Var(instance, kSlot_x).ToReal(), Var(instance, kSlot_y).ToReal(),
                                           Global(kGlobal_temp_x).ToReal(), Global(kGlobal_temp_y).ToReal()));
    };
    With(object, [&](GMLObjectInstance* instance) { ds_list_add(list.ToList(), distanceOf(instance)); });
    ds_list_sort(list.ToList(), true);
    GMLVarHandle& nth = Global(kGlobal_nth_distance);
    nth = ds_list_size(list.ToList()) >= 1 ? ds_list_find_value(list.ToList(), n) : GMLVarHandle(weapon_seeking::kNoNth);
    GMLVarHandle& found = Global(kGlobal_nth_instance);
    // Zero counts as no result, so a weapon lying exactly on the seeker's position is passed over.
    if (nth > 0) {
        With(object, [&](GMLObjectInstance* instance) {
            if (distanceOf(instance) == nth)
                found = Var(instance, kSlot_id);
        });
    } else {
        found = weapon_seeking::kNoNth;
    }
    ds_list_destroy(list.ToList());
    return ValueCopy(found);
}

} // namespace gml
