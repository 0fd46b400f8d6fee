/*
 * Resolves a contact between a door and an enemy into a push, a knock-down or nothing. The
 * exported handlers only pick a row: HitByDoor takes one of kHitRows and ThrowsOver649 a
 * Door649Row, so the doors differ in data and share the code. Both test the lock first, then the
 * door's speed, then door_state. Pushes go through HitEnemyPushes to PushDoor, which overwrites
 * door_swing; a knock-down only reads door_swing, so the door keeps its speed. Each random draw
 * comes from the shared stream, so the order of statements in HitKnockDown matters.
 */
#include "game/objects/world/DoorEnemyHits.h"

#include <cstdint>

#include "game/objects/effects/KillScoreAward.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kHitSlideShare = 0.5;
// Width of the random fan added to a slide base: a base of 75 gives directions from 75 up to 105.
constexpr double kHitSlideSpread = 30;
constexpr double kHitWeaponTurn = 25;
constexpr double kHitWeaponSpeedRange = 2;
constexpr double kHitWeaponSpeedBase = 1;
constexpr int32_t kHitShake = 6;
constexpr int32_t kHitKnockDownText = 1543;
constexpr int32_t kHitEnemyAmountFloor = 12;
constexpr int32_t kHitCorpseMask = 4;
constexpr int32_t kHitAmmoMask = 10;
// Applied with ceil under mask 10: 6 rounds of ammo become 8 (7.98 rounded up) and 24 become 32
// (31.92 rounded up).
constexpr double kHitAmmoMaskShare = 1.33;
// round(random_real(10)) + 4 gives frames 4 to 14, the two end frames about half as often as the
// others.
constexpr int32_t kHitCorpseFrameRange = 10;
constexpr int32_t kHitCorpseFrameBase = 4;
// A kill by a door: 180 + 300 x the multiplier.
constexpr int32_t kHitKillBonus = 180;
constexpr int32_t kHitKillShare = 300;

// The lists hold addresses, so a room or sprite handle is read when a hit is handled, not while
// these tables are set up. The rows keep spans into these arrays, which therefore have to live as
// long as kHitRows.
const GMLVarHandle* const kHitRoom14[] = {&rm_14};
const GMLVarHandle* const kHitRooms14And33[] = {&rm_14, &rm_33};
const GMLVarHandle* const kHitRooms14To61[] = {&rm_14, &rm_33, &rm_61};
const GMLVarHandle* const kHitFourGuns[] = {&spr_114, &spr_43, &spr_112, &spr_60};
const GMLVarHandle* const kHitTwoGuns[] = {&spr_114, &spr_43};
const GMLVarHandle* const kHitSixGuns[] = {&spr_111, &spr_112, &spr_60, &spr_110, &spr_43, &spr_114};

// Filled by position in the field order of DoorKnockDownRow, so inserting a field there shifts
// every later value here.
const DoorKnockDownRow kHitRows[] = {
    {"obj_door_parent_collision_obj_enemy_parent", true, false, {DoorGeometry::A, 8, -8, kDoorTipAlongLeaf}, kHitRoom14,
     &spr_60, kHitFourGuns, DoorHitAmmo::RifleOrGun, true, true, true, 1, -15, 165, false},
    {"obj_door_420_collision_obj_enemy_parent", true, false, {DoorGeometry::A, -8, 8, kDoorTipAlongLeaf}, kHitRoom14,
     &spr_60, kHitTwoGuns, DoorHitAmmo::RifleOrGun, true, true, true, 1, -15, 165, false},
    {"obj_door_31_collision_obj_enemy_parent", true, true, {DoorGeometry::B, -8, 8, kDoorTipAtAngle}, kHitRooms14To61, &spr_112,
     kHitSixGuns, DoorHitAmmo::ByWeapon, true, true, true, 1, 75, 255, true},
    {"obj_door_173_collision_obj_enemy_parent", true, true, {DoorGeometry::C, 8, -8, kDoorTipBehind}, kHitRoom14,
     &spr_112, kHitTwoGuns, DoorHitAmmo::RifleOrGun, true, true, true, -1, 75, 255, false},
    {"obj_door_360_collision_obj_enemy_parent", false, true, {DoorGeometry::B, -8, 8, kDoorTipAtAngle}, kHitRooms14And33, &spr_60,
     kHitSixGuns, DoorHitAmmo::ByWeapon, false, false, false, 1, 75, 255, false},
};
// Indexes into kHitRows, so the two must keep the same order; nothing checks it, and a swapped
// pair would give a door the other's rules.
enum HitRow { kHitDoor21, kHitDoor420, kHitDoor31, kHitDoor173, kHitDoor360 };

double HitReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

bool HitAmong(const GMLVarHandle& value, std::span<const GMLVarHandle* const> list)
{
    for (const GMLVarHandle* item : list) {
        if (value == *item)
            return true;
    }
    return false;
}

// choose over a list of up to six.
const GMLVarHandle& HitChooseOf(std::span<const GMLVarHandle* const> list)
{
    // Positions past the end of the list are filled with g_unusedArgument, so a list of two passes
    // two sprites and four fillers. A seventh entry would never be passed on.
    auto at = [list](size_t i) -> const GMLVarHandle& { return i < list.size() ? *list[i] : g_unusedArgument; };
    return choose(at(0), at(1), at(2), at(3), at(4), at(5));
}

// The slow door's push, by an enemy: the enemy side's, with the creak from (almost) rest.
void HitEnemyPushes(GMLObjectInstance* self, GMLObjectInstance* other, const DoorPush& push, bool marks)
{
    // Read before PushDoor replaces door_swing; after the push the swing would be 8 either way and
    // no door would creak. Without marks, a door already turning at 2 or more keeps its state, so
    // one set moving by the player side can still knock enemies down.
    const bool creaks = abs(HitReal(self, kSlot_door_swing)) < kDoorCreakSwing;
    if (marks || creaks)
        Var(self, kSlot_door_state) = 2;
    if (creaks)
        sound_play(snd_13.ToSound());
    PushDoor(self, other, push);
}

// An enemy of obj_enemy_166's family takes a new gun before it falls, so the weapon it drops matches.
void HitRechooseGun(GMLObjectInstance* enemy, const DoorKnockDownRow& row)
{
    GMLVarHandle parent;
    // This looks at the immediate parent only, so an object further down the family does not match
    // and keeps its gun.
    object_get_parent(parent, Var(enemy, kSlot_object_index));
    if (!(parent == obj_enemy_166))
        return;
    GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
    // The fixed sprite costs no random draw while the other branch makes one, so the draws that
    // follow shift by one between those rooms and the rest.
    if (HitAmong(room, row.fixedSpriteRooms))
        sprite = *row.fixedSprite;
    else
        sprite = HitChooseOf(row.chosenSprites);
    GMLVarHandle& ammo = Var(enemy, kSlot_ammo);
    if (row.ammo == DoorHitAmmo::RifleOrGun) {
        ammo = sprite == spr_114 ? 6 : 24;
    } else {
        // Zero is the default that the two tests below replace, so sprites 111, 112, 60 and 110
        // leave the enemy with no ammo. The RifleOrGun rule would give each of those 24.
        ammo = 0;
        if (sprite == spr_114)
            ammo = 6;
        if (sprite == spr_43)
            ammo = 24;
    }
    if (Global(kGlobal_mask_number) == kHitAmmoMask && Global(kGlobal_mask_chosen).ToBool())
        ammo = ceil(ammo.ToReal() * kHitAmmoMaskShare);
}

// Picks the base by the sign of the swing and draws once per call. With door 31's row a swing of 5
// gives 75 to 105 and a swing of -5 gives 255 to 285. Door 173's slideSign of -1 exchanges the
// two. A zero swing would take slideElse, but the caller only gets here above 3.5.
double HitSlideDirection(GMLObjectInstance* door, const DoorKnockDownRow& row)
{
    const bool along = row.slideSign * HitReal(door, kSlot_door_swing) > 0;
    return random_real(kHitSlideSpread) + (along ? row.slideWhen : row.slideElse);
}

// Builds the body from the enemy, scores the kill, drops the weapon and destroys the enemy last,
// because each earlier step still reads the enemy's variables. It expects HitByDoor to have done
// the lock, speed and state tests.
void HitKnockDown(GMLObjectInstance* self, GMLObjectInstance* other, const DoorKnockDownRow& row)
{
    const GMLVarHandle& enemySprite = Var(other, kSlot_sprite_index);
    GMLVarHandle& busy = Var(self, kSlot_busy);
    // Must come before HitRechooseGun: enemySprite refers to the live variable, and a new gun
    // sprite would hide that the enemy was showing 34 or 627. Those two sprites set busy to 1,
    // which skips both the score and the weapon further down.
    busy = enemySprite == spr_34 || enemySprite == spr_627 ? 1 : 0;
    HitRechooseGun(other, row);

    // Some doors sound and shake before making the body, or set its sprite before its type: the bodies' creates
    // touch none of these values and draw nothing in between, so one order serves them all.
    const double x = HitReal(other, kSlot_x), y = HitReal(other, kSlot_y);
    const bool masked = Global(kGlobal_mask_number) == kHitCorpseMask;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    if (row.corpseUnderMask4 && masked) {
        instance_create(made, x, y, obj_corpse.ToObject());
        // Sprite 10 is listed twice, so it comes up two times in three.
        made.Member(kSlot_sprite_index) = choose(spr_10, spr_10, spr_12);
        made.Member(kSlot_image_index) = round(random_real(kHitCorpseFrameRange)) + kHitCorpseFrameBase;
    } else {
        instance_create(made, x, y, obj_enemy_knocked_down.ToObject());
    }
    GMLVarHandle body;
    // new_instance is reused for the dropped weapon below, so the body gets its own handle here.
    body = made;
    if (row.statistics) {
        AddStatsText(kHitKnockDownText);
        GMLVarHandle& amount = Global(kGlobal_enemy_amount_583);
        // Only ever raises the amount: 5 becomes 12, while 20 stays 20.
        if (amount < kHitEnemyAmountFloor)
            amount = kHitEnemyAmountFloor;
    }
    sound_play(snd_12.ToSound());
    Global(kGlobal_screen_shake) = kHitShake;
    const GMLVarHandle& object = Var(other, kSlot_object_index);
    body.Member(kSlot_enemy_type) = object;
    // The scored bit travels with the flags, which lets the test below see a kill that has already
    // been counted.
    body.Member(kSlot_flags) = Var(other, kSlot_flags);
    body.Member(kSlot_enemy_flag_106) = Var(other, kSlot_enemy_flag_106);
    // Runs after the corpse branch, so for an enemy of the second set it replaces the sprite drawn
    // there; that draw has still been made.
    if (scr_enemy_has_alt_sprite_set(self, other, object).ToBool()) {
        if (row.secondSetCorpse && masked)
            body.Member(kSlot_sprite_index) = choose(spr_635, spr_635, spr_636);
        else
            body.Member(kSlot_sprite_index) = spr_628;
    }
    const double slide = HitSlideDirection(self, row);
    body.Member(kSlot_direction) = slide;
    body.Member(kSlot_wander_direction) = body.Member(kSlot_direction);
    // A swing of 8 gives a body speed of 4. The absolute value is needed because the side is
    // already expressed by the direction.
    body.Member(kSlot_speed) = abs(HitReal(self, kSlot_door_swing)) * kHitSlideShare;
    if (row.turnsCorpse && masked)
        body.Member(kSlot_image_angle) = body.Member(kSlot_direction);

    if (busy == 0) {
        // Kept as the game has it: the execution flag is overwritten with the count of enemies in attack.
        GMLVarHandle& attacking = Global(kGlobal_execution_mode);
        attacking = 0;
        With(obj_enemy_parent, [&attacking](GMLObjectInstance* enemy) {
            if (Var(enemy, kSlot_ai_state) == 1)
                attacking += 1;
        });
        const GMLVarHandle& scored = Global(kGlobal_world_value_623);
        // Setting the bit together with the award makes a body pay once. A multiplier of 2 gives
        // 180 + 600 = 780. The weapon below drops whether or not the score was due.
        if ((body.Member(kSlot_flags) & scored) == 0) {
            body.Member(kSlot_flags) = body.Member(kSlot_flags) | scored;
            AwardKillScore(self, kHitKillBonus + kHitKillShare * Global(kGlobal_combo_multiplier));
        }
        instance_create(made, x, y, obj_thrown_weapon.ToObject());
        // A second, independent draw from the same fan, turned by 25: where the body takes -15 to
        // 15, the weapon takes 10 to 40.
        const double direction = HitSlideDirection(self, row) + kHitWeaponTurn;
        made.Member(kSlot_direction) = direction;
        const double speed = random_real(kHitWeaponSpeedRange) + kHitWeaponSpeedBase;
        made.Member(kSlot_speed) = speed;
        made.Member(kSlot_ammo) = Var(other, kSlot_ammo);
        // Uses the sprite and ammo as HitRechooseGun left them, so the two agree on the dropped
        // weapon.
        made.Member(kSlot_image_index) = scr_weapon_from_sprite(self, other, Var(other, kSlot_sprite_index));
    }
    instance_destroy(other);
}

void HitByDoor(GMLObjectInstance* self, GMLObjectInstance* other, HitRow which)
{
    const DoorKnockDownRow& row = kHitRows[which];
    if (Var(self, kSlot_solid) == 1)
        return;
    const GMLVarHandle& object = Var(other, kSlot_object_index);
    // Tested before the speed, so these types turn back even a fast door and are never knocked
    // down by it.
    if (object == obj_enemy_dog || object == obj_enemy_162 || (row.pushedBy392 && object == obj_enemy_392)) {
        HitEnemyPushes(self, other, row.push, row.marksEveryPush);
        return;
    }
    // Exactly 3.5 still counts as slow; since a swing shrinks by 0.25 a step, 3.75 is the slowest
    // value a push of 8 passes through that knocks down.
    if (abs(HitReal(self, kSlot_door_swing)) <= kDoorSlowSwing) {
        HitEnemyPushes(self, other, row.push, true);
        return;
    }
    // A fast door in state 2 passes over the enemy with no effect.
    if (!(Var(self, kSlot_door_state) == 0 || Var(self, kSlot_door_state) == 1))
        return;
    HitKnockDown(self, other, row);
}

// Enemy 649's two handlers: the axis it is thrown along, and whether it animates with the hit sound.
struct Door649Row {
    // axis is the position compared with the hinge, speedSlot gets the speed of 1 along it, and
    // crossSpeedSlot is cleared so the throw stays on that axis.
    int32_t axis, speedSlot, crossSpeedSlot;
    double wanderBefore, wanderAfter; // the hinge ahead of it on the axis, or behind
    bool animates;
    DoorPush push;
};
constexpr double kHitThrownAnimation = 0.2;
const Door649Row kHit649Door21{kSlot_x, kSlot_hspeed, kSlot_vspeed, 0, 180, true, {DoorGeometry::A, 8, -8, kDoorTipAlongLeaf}};
const Door649Row kHit649Door31{kSlot_y, kSlot_vspeed, kSlot_hspeed, 270, 90, false, {DoorGeometry::B, -8, 8, kDoorTipAtAngle}};

void ThrowsOver649(GMLObjectInstance* self, GMLObjectInstance* other, const Door649Row& row)
{
    if (Var(self, kSlot_solid) == 1)
        return;
    if (abs(HitReal(self, kSlot_door_swing)) > kDoorSlowSwing) {
        // Already thrown: without this, each further step of contact would restart the animation
        // and could reverse the throw.
        if (Var(other, kSlot_sprite_index) == spr_1115)
            return;
        if (!(Var(self, kSlot_door_state) == 0 || Var(self, kSlot_door_state) == 1))
            return;
        // An enemy exactly level with the hinge counts as after it and is thrown towards larger
        // coordinates.
        const bool before = HitReal(other, row.axis) < HitReal(self, row.axis);
        Var(other, row.speedSlot) = before ? -1 : 1;
        // The angle points back at the hinge, opposite to the speed: left of the hinge, hspeed is
        // -1 and wander_direction is 0.
        Var(other, kSlot_wander_direction) = before ? row.wanderBefore : row.wanderAfter;
        Var(other, row.crossSpeedSlot) = 0;
        Var(other, kSlot_image_index) = 0;
        if (row.animates)
            Var(other, kSlot_image_speed) = kHitThrownAnimation;
        Var(other, kSlot_sprite_index) = spr_1115;
        if (row.animates)
            sound_play(snd_12.ToSound());
        return;
    }
    HitEnemyPushes(self, other, row.push, true);
}

} // namespace

std::span<const DoorKnockDownRow> DoorKnockDownRows() { return kHitRows; }

void obj_door_parent_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    HitByDoor(self, other, kHitDoor21);
}

// Differs from door 21's row in the mirrored push and in choosing from two guns instead of four.
void obj_door_420_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    HitByDoor(self, other, kHitDoor420);
}

void obj_door_31_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    HitByDoor(self, other, kHitDoor31);
}

void obj_door_173_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    HitByDoor(self, other, kHitDoor173);
}

// Under mask 4 this door still makes the ordinary knocked-down body, and it leaves the statistics
// alone.
void obj_door_360_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    HitByDoor(self, other, kHitDoor360);
}

void obj_door_parent_collision_obj_enemy_649(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ThrowsOver649(self, other, kHit649Door21);
}

void obj_door_31_collision_obj_enemy_649(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ThrowsOver649(self, other, kHit649Door31);
}

} // namespace gml
