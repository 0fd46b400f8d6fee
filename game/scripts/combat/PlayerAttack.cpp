/*
 * Starts the player's attack by looking up the current walking sprite in a table and running the
 * swing, gunshot, wind-up or throw of the matching row. Attack passes the rows in three slices,
 * the middle one only with ammo left and with a special collision mask turned along the facing,
 * which the muzzle test and the impact effect depend on. Starting a swing, shot or throw sets
 * delay_timer, which holds back later calls, and most change the sprite, so later rows no longer
 * match. Random draws happen in a fixed order, and new_instance is reused for each object created.
 */
#include "game/scripts/combat/PlayerAttack.h"

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemyPerception.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

using enum AttackKind;
using enum MuzzleTest;

// walk, attack, first frame, rate, delay, entry, fragments
constexpr SwingRow kSwings[] = {
    {&spr_1, &spr_133, 0, 0.5, 20, kNoEntry, false},     {&spr_364, &spr_281, 1, 0.5, 20, kNoEntry, false},
    {&spr_1294, &spr_1295, 1, 0.5, 20, 12, false},       {&spr_1411, &spr_134, 1, 0.5, 20, 9, false},
    {&spr_1293, &spr_1282, 1, 0.5, 12, 10, false},       {&spr_1286, &spr_1283, 1, 0.5, 25, 13, false},
    {&spr_1285, &spr_1281, 1, 0.5, 25, 13, true},        {&spr_1128, &spr_1129, 0, 0.5, 20, kNoEntry, false},
    {&spr_1100, &spr_1101, 1, 0.5, 20, kNoEntry, false}, {&spr_956, &spr_954, 0, 0.5, 20, kNoEntry, false},
    {&spr_168, &spr_167, 0, 1, 15, 4, false},            {&spr_109, &spr_4, 0, 1, 10, 3, false},
    {&spr_22, &spr_18, 1, 0.7, 19, 0, false},            {&spr_640, &spr_641, 1, 0.7, 15, 8, false},
    {&spr_15, &spr_5, 1, 0.7, 22, 1, false},             {&spr_19, &spr_87, 1, 0.7, 25, 2, false},
    {&spr_322, &spr_321, 1, 0.35, 30, 7, false},         {&spr_1292, &spr_1284, 1, 0.35, 30, 11, false},
    {&spr_301, &spr_303, 1, 0.7, 20, 5, false},          {&spr_302, &spr_304, 1, 0.7, 20, 6, false},
};

constexpr GunShell kNoShell{nullptr, 0, 0, 0};
constexpr GunShell NearShell(const GMLVarHandle* sprite) { return {sprite, 5, 0, 5}; }
constexpr GunShell kStdShell{&spr_52, 16, 7, 4};

// walk, sound, heard, delay, shake, test, barrel, bullets, muzzle, spread, speed loss, piercing, doors, shell,
// firing, firing with 1 round left, rate, cooldown, entry
constexpr GunRow kGuns[] = {
    {&spr_57, &snd_1, true, 2, 3, Line24, 7, 1, 16, 3, 0, false, false, NearShell(&spr_51), &spr_40, nullptr, 0.5,
     12, 0},
    {&spr_64, &snd_2, true, 30, 5, Line24, 7, 8, 16, 6, 4, false, true, NearShell(&spr_50), &spr_41, nullptr, 0.5,
     20, 1},
    {&spr_100, &snd_0, true, 8, 7, Line24, 10, 16, 16, 10, 6, false, true, kNoShell, &spr_96, &spr_95, 0.5, 25, 2},
    {&spr_137, &snd_16, false, 10, 2, Line24, 7, 1, 20, 3, 0, false, false, kStdShell, &spr_139, nullptr, 0.5, 12, 3},
    {&spr_177, &snd_25, true, 1, 3, Line24, 7, 1, 20, 5, 0, false, false, kStdShell, &spr_178, nullptr, 1, 12, 4},
    {&spr_1422, &snd_16, false, 2, 3, Line24, 7, 1, 20, 5, 0, false, false, kStdShell, &spr_1423, nullptr, 1, 12, 8},
    {&spr_323, &snd_33, true, 2, 3, Line24, 7, 1, 20, 5, 0, false, false, kStdShell, &spr_324, nullptr, 1, 12, 7},
    // The wind-up gun: line test and muzzle at 18 degrees, the shell at the common 7; sprite and frame stay.
    {&spr_1154, &snd_33, false, 2, 3, Line24, 18, 1, 20, 5, 0, false, false, kStdShell, nullptr, nullptr, 0, 12,
     kNoEntry},
    {&spr_175, &snd_24, true, 8, 4, Line24, 7, 1, 20, 0, 0, true, false, kNoShell, &spr_176, nullptr, 0.5, 12, 5},
    {&spr_173, &snd_26, true, 2, 3, Line24, 7, 1, 20, 3, 0, false, false, kStdShell, &spr_174, nullptr, 1, 12, 6},
};

// RunRows gets this table in slices cut by kFirstFirearmRow and kFirearmRowCount, so the rows that
// need ammo must stay at indexes 10 to 20 unless those constants change too. The pointers go by
// index into kSwings and kGuns; reordering either table changes what a row runs.
constexpr AttackRow kAttackRows[] = {
    {&spr_1, kNoWeapon, Swing, &kSwings[0], nullptr},
    {&spr_364, kNoWeapon, Swing, &kSwings[1], nullptr},
    {&spr_1294, 22, Swing, &kSwings[2], nullptr},
    {&spr_1411, 17, Swing, &kSwings[3], nullptr},
    {&spr_1293, 18, Swing, &kSwings[4], nullptr},
    {&spr_1286, 24, Swing, &kSwings[5], nullptr},
    {&spr_1285, 23, Swing, &kSwings[6], nullptr},
    {&spr_1128, kNoWeapon, Swing, &kSwings[7], nullptr},
    {&spr_1100, 21, Swing, &kSwings[8], nullptr},
    {&spr_956, 20, Swing, &kSwings[9], nullptr},
    {&spr_57, 0, Gun, nullptr, &kGuns[0]},
    {&spr_64, 1, Gun, nullptr, &kGuns[1]},
    {&spr_100, 6, Gun, nullptr, &kGuns[2]},
    {&spr_137, 7, Gun, nullptr, &kGuns[3]},
    {&spr_177, 9, Gun, nullptr, &kGuns[4]},
    {&spr_1422, 25, Gun, nullptr, &kGuns[5]},
    {&spr_323, 12, Gun, nullptr, &kGuns[6]},
    {&spr_1156, kNoWeapon, WindUpStart, nullptr, nullptr},
    {&spr_1154, kNoWeapon, WindUpGun, nullptr, &kGuns[7]},
    {&spr_175, 10, Gun, nullptr, &kGuns[8]},
    {&spr_173, 11, Gun, nullptr, &kGuns[9]},
    {&spr_162, kThrowableItemBase, Throw, nullptr, nullptr},
    {&spr_168, 8, Swing, &kSwings[10], nullptr},
    {&spr_109, 5, Swing, &kSwings[11], nullptr},
    {&spr_22, 2, Swing, &kSwings[12], nullptr},
    {&spr_640, 16, Swing, &kSwings[13], nullptr},
    {&spr_15, 3, Swing, &kSwings[14], nullptr},
    {&spr_19, 4, Swing, &kSwings[15], nullptr},
    {&spr_322, 15, Swing, &kSwings[16], nullptr},
    {&spr_1292, 19, Swing, &kSwings[17], nullptr},
    {&spr_301, 13, Swing, &kSwings[18], nullptr},
    {&spr_302, 14, Swing, &kSwings[19], nullptr},
};

// object_index is compared exactly, so at most one row matches a door, and a child of
// obj_door_parent without a row of its own is not pushed.
constexpr DoorPushRow kDoorPushes[] = {
    {&obj_door_parent, false, 1},
    {&obj_door_31, true, 1},
    {&obj_door_420, false, -1},
    {&obj_door_173, true, -1},
};

constexpr double kWindUpFrame = 2;
constexpr double kWindUpStep = 0.25;
constexpr double kDoorSwingLimit = 8;

// entry := 1 of a progress array, then its check.
void MarkProgress(GMLObjectInstance* self, GMLObjectInstance* other, int32_t global, uint32_t entry,
                  void (*check)(GMLObjectInstance*, GMLObjectInstance*))
{
    // The entry has to be set before the check, which could not count it otherwise.
    Global(global).Index(int32_t(entry)) = 1;
    check(self, other);
}

// The fragments of the sprite-1285 swing: three always, a fourth and fifth by the bound drawn before each test.
void ThrowFragments(GMLObjectInstance* self)
{
    GMLVarHandle& fragment = Var(self, kSlot_new_instance);
    for (int32_t counter = 0;; ++counter) {
        // The draw adds 0 to 2, so counters 0, 1 and 2 pass whatever it gives. Counter 3 passes
        // unless the draw is 0, counter 4 needs a draw above 1, and counter 5 cannot pass, which
        // ends the loop after at most five fragments.
        const double bound = 3 + random_real(2);
        if (!(counter < bound))
            break;
        const double facing = Var(self, kSlot_facing).ToReal();
        // The y jitter is drawn before the x jitter; swapping the two lines would hand each draw
        // to the other axis. Both shift the start by up to 2 px either way.
        const double y = Var(self, kSlot_y).ToReal() + lengthdir_y(11, facing) - 2 + random_real(4);
        const double x = Var(self, kSlot_x).ToReal() + lengthdir_x(11, facing) - 2 + random_real(4);
        instance_create(fragment, x, y, obj_player_projectile_848.ToObject());
        GMLVarHandle& pushAngle = Global(kGlobal_projectile_push_angle);
        pushAngle = Var(self, kSlot_facing);
        move_contact_solid(fragment, self, pushAngle.ToReal(), 10);
        // Measured after the jitter and the push, so the fragments fan out: with facing 0 and a
        // free path of 11 + 10 px, 2 px of sideways jitter turns the flight by about 5 degrees.
        fragment.Member(kSlot_direction) =
            point_direction(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                            fragment.Member(kSlot_x).ToReal(), fragment.Member(kSlot_y).ToReal());
        fragment.Member(kSlot_speed) = 8;
        fragment.Member(kSlot_image_angle) = fragment.Member(kSlot_direction);
    }
}

void RunSwing(GMLObjectInstance* self, GMLObjectInstance* other, const SwingRow& row)
{
    sound_play(choose(snd_3, snd_4).ToSound());
    // The attack sprite is not the walking sprite of another row, so no further swing starts in
    // this call; scr_player_animation_end later brings a walking sprite back.
    Var(self, kSlot_sprite_index) = *row.attack;
    Var(self, kSlot_image_index) = row.firstFrame;
    Var(self, kSlot_image_speed) = row.rate;
    if (row.fragments)
        ThrowFragments(self);
    Var(self, kSlot_delay_timer) = row.delay;
    if (row.entry != kNoEntry)
        MarkProgress(self, other, kGlobal_ach_knife_for_pros_progress, uint32_t(row.entry),
                     &scr_check_achievement_knife_for_pros);
}

void RunThrow(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& side = Var(self, kSlot_player_flag_84);
    const double facing = Var(self, kSlot_facing).ToReal();
    // With facing 90, side 1 gives 55 and side -1 gives 125, so the object leaves from the side of
    // the current swing. The side is read here, before the last line of the function resets it
    // through the same reference.
    const double a = (facing + side * -35).ToReal();
    // The x offset takes 14 px and the y offset 12, as the game has it.
    GMLVarHandle& thrown = Var(self, kSlot_new_instance);
    instance_create(thrown, Var(self, kSlot_x).ToReal() + lengthdir_x(14, a),
                    Var(self, kSlot_y).ToReal() + lengthdir_y(12, a), obj_thrown_object_63.ToObject());
    sound_play(snd_14.ToSound());
    thrown.Member(kSlot_speed) = 12;
    thrown.Member(kSlot_direction) = facing - 2 + random_real(4);
    // One number serves twice: as the frame the thrown object shows and as the entry marked in the
    // pitcher progress.
    const GMLVarHandle& item = Var(self, kSlot_weapon_index_override);
    thrown.Member(kSlot_image_index) = item;
    MarkProgress(self, other, kGlobal_ach_pitcher_progress, item.ToUInt(), &scr_check_achievement_pitcher);
    Var(self, kSlot_delay_timer) = 20;
    Var(self, kSlot_image_speed) = 0.5;
    Var(self, kSlot_image_index) = 1;
    // When this sprite ends, scr_player_animation_end turns it into spr_1, the unarmed walk, and
    // leaves the swing side alone, so the 1 set below stays.
    Var(self, kSlot_sprite_index) = spr_171;
    side = 1;
}

// The doors at the player, moved 12 px back toward the shooter, swing away along the shot (self is the shooter).
void PushDoors(GMLObjectInstance* self)
{
    // Needs global.temp_angle to hold the shot's angle, which PlayerGunShot writes before calling.
    // Inside the body the current instance is the door, hence the captured shooter.
    With(obj_door_parent, [self](GMLObjectInstance* door) {
        const double back = (Global(kGlobal_temp_angle) - 180).ToReal();
        if (!place_meeting(door, self, Var(door, kSlot_x).ToReal() + lengthdir_x(12, back),
                           Var(door, kSlot_y).ToReal() + lengthdir_y(12, back), obj_player_parent))
            return;
        for (const DoorPushRow& row : kDoorPushes) {
            if (!(Var(door, kSlot_object_index) == *row.door && Var(door, kSlot_solid) == 0))
                continue;
            GMLVarHandle& swing = Var(door, kSlot_door_swing);
            const double angle = Global(kGlobal_temp_angle).ToReal();
            // A door already at 8 either way takes no further push, not even one in the opposite
            // direction.
            if (abs(swing.ToReal()) < kDoorSwingLimit) {
                // Only the part of the shot along the door's axis counts. For a sign 1 door on the
                // x axis at rest, a shot at 0 degrees adds 16, which opens it and is cut to 8
                // below; a shot at 80 degrees adds about 2.8, under the 3.5 needed, and a second
                // one brings it to about 5.6 and opens it.
                swing += row.sign * (row.alongY ? lengthdir_y(16, angle) : lengthdir_x(16, angle));
                if (abs(swing.ToReal()) > 3.5)
                    Var(door, kSlot_door_state) = 1;
            }
            if (abs(swing.ToReal()) > kDoorSwingLimit)
                swing = sign(swing.ToReal()) * 8;
        }
    });
}

bool MuzzleBlocked(GMLObjectInstance* self, GMLObjectInstance* other, const GunRow& row)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double facing = Var(self, kSlot_facing).ToReal();
    // This test looks straight along facing and sees walls only, whereas the line test below aims
    // where the bullets would start and is stopped by doors as well.
    if (row.test == Wall12)
        return place_meeting(self, other, x + lengthdir_x(12, facing), y + lengthdir_y(12, facing), obj_wall);
    const double aim = facing - row.barrel;
    return scr_line_blocked_by_three(self, other, x, y, x + lengthdir_x(24, aim), y + lengthdir_y(24, aim), 4,
                                     obj_door_parent, obj_wall, GMLVarHandle()) == 1;
}

void RunWindUp(GMLObjectInstance* self, GMLObjectInstance* other, const GunRow& row)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // From frame 0, with nothing else moving the frame, eight calls raise it to 2 and the ninth
    // fires. These calls set no delay_timer, so each one that gets past the gates counts.
    if (frame < kWindUpFrame) {
        frame += kWindUpStep;
        return;
    }
    // Pins a frame that has run past 2. It stays there after the shot, so the next call that gets
    // through fires without winding up again.
    frame = kWindUpFrame;
    PlayerGunShot(self, other, row);
}

void RunRow(GMLObjectInstance* self, GMLObjectInstance* other, const AttackRow& row)
{
    switch (row.kind) {
    case Swing: RunSwing(self, other, *row.swing); break;
    case Gun: PlayerGunShot(self, other, *row.gun); break;
    case WindUpGun: RunWindUp(self, other, *row.gun); break;
    // The row of spr_1154 comes right after this one in the table, so the same call goes on to
    // RunWindUp and takes frame 0 to 0.25.
    case WindUpStart:
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_sprite_index) = spr_1154;
        break;
    case Throw: RunThrow(self, other); break;
    }
}

// Independent tests: each sees the sprite as the rows before it left it.
void RunRows(GMLObjectInstance* self, GMLObjectInstance* other, std::span<const AttackRow> rows)
{
    for (const AttackRow& row : rows) {
        // The sprite is read afresh for each row; caching it before the loop would break the step
        // from spr_1156 to spr_1154.
        if (Var(self, kSlot_sprite_index) == *row.walk)
            RunRow(self, other, row);
    }
}

void Attack(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (obj_player_parent.Member(kSlot_sprite_index) == spr_365 || Var(self, kSlot_sprite_index) == spr_984 ||
        obj_player_parent.Member(kSlot_sprite_index) == spr_269 || instance_exists(obj_menu_controller_137)) {
        // Leaves before mask_index is copied, so portrait_sprite keeps its earlier value on this
        // path.
        Var(self, kSlot_active) = 1;
        return;
    }
    GMLVarHandle& mask = Var(self, kSlot_mask_index);
    GMLVarHandle& kept = Var(self, kSlot_portrait_sprite);
    // Saved ahead of the delay gate and put back at the end; a return added between the mask
    // change and that restore would leave the player with the firing mask.
    kept = mask;
    if (Var(self, kSlot_delay_timer) > 0)
        return;
    const std::span<const AttackRow> rows = kAttackRows;
    RunRows(self, other, rows.first(kFirstFirearmRow));
    // Tested once for the whole slice, which is enough: no firing sprite is the walking sprite of
    // a later row, so one call fires at most one shot.
    if (Var(self, kSlot_ammo) > 0) {
        // Mask and angle must be in place before the rows run, because the muzzle test collides
        // with self's mask and the impact effect copies image_angle.
        mask = spr_73;
        Var(self, kSlot_image_angle) = Var(self, kSlot_facing);
        RunRows(self, other, rows.subspan(kFirstFirearmRow, kFirearmRowCount));
    }
    RunRows(self, other, rows.subspan(kFirstFirearmRow + kFirearmRowCount));
    mask = kept;
    Var(self, kSlot_image_angle) = 0;
}

} // namespace

// These spans view constant tables with static storage, so callers may keep them.
std::span<const AttackRow> AttackRows() { return kAttackRows; }
std::span<const SwingRow> SwingRows() { return kSwings; }
std::span<const GunRow> GunRows() { return kGuns; }
std::span<const DoorPushRow> DoorPushRows() { return kDoorPushes; }

// Tests neither ammo nor delay_timer; the caller has to do both, and must set self's mask and
// image_angle first.
void PlayerGunShot(GMLObjectInstance* self, GMLObjectInstance* other, const GunRow& row)
{
    sound_play(row.sound->ToSound());
    if (row.heard)
        scr_alert_enemies_to_noise(self, other);
    GMLVarHandle& ammo = Var(self, kSlot_ammo);
    ammo -= 1;
    Var(self, kSlot_delay_timer) = row.delay;
    if (row.shake != kNoShake)
        Global(kGlobal_screen_shake) = row.shake;

    // A reference to self's new_instance, overwritten by each creation below: it names the impact
    // or the latest bullet, and finally the shell if there is one.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double facing = Var(self, kSlot_facing).ToReal();
    // A blocked shot makes no bullets but has already cost its round, noise and delay, and it
    // still throws the shell and shows the firing sprite.
    if (MuzzleBlocked(self, other, row)) {
        instance_create(made, x, y, obj_effect_18.ToObject());
        made.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
        GMLVarHandle& angle = Global(kGlobal_temp_angle);
        // Stored in the global, not only in a local, because PushDoors reads the angle from there.
        angle = Var(self, kSlot_facing);
        // The effect starts at the shooter and slides up to 16 px along the facing until it
        // touches something solid, so it ends up at the obstacle.
        move_contact_solid(made, self, angle.ToReal(), 16);
        if (row.pushesDoors)
            PushDoors(self);
    } else {
        // The muzzle sits to the right of the facing: with facing 90, barrel 7 and muzzle 16, the
        // bullet starts at 83 degrees, about 2 px right of and 16 px above the player.
        const double aim = facing - row.barrel;
        for (int32_t i = 0; i < row.bullets; ++i) {
            instance_create(made, x + lengthdir_x(row.muzzle, aim), y + lengthdir_y(row.muzzle, aim),
                            obj_player_bullet.ToObject());
            // A bullet that no longer exists after its creation is skipped together with its
            // random draws; the remaining ones still follow.
            if (!instance_exists(made))
                continue;
            // The row of spr_64, with spread 6 and speed loss 4, sends its eight bullets within 6
            // degrees of the facing at speeds from 12 to 16.
            const double direction = row.spread == 0 ? facing : facing - row.spread + random_real(2 * row.spread);
            const double speed = row.speedLoss == 0 ? 16 : 16 - random_real(row.speedLoss);
            made.Member(kSlot_direction) = direction;
            made.Member(kSlot_speed) = speed;
            made.Member(kSlot_image_angle) = made.Member(kSlot_direction);
            if (row.piercing)
                made.Member(kSlot_enemy_flag_184) = 1;
        }
    }

    if (row.shell.sprite) {
        const GMLVarHandle& side = Var(self, kSlot_player_flag_84);
        // For kStdShell with facing 90, side 1 gives 79 and side -1 gives 87; the shell starts 16
        // px out on that line.
        const double at = (facing - row.shell.angle - row.shell.perSide * side).ToReal();
        instance_create(made, x + lengthdir_x(row.shell.distance, at), y + lengthdir_y(row.shell.distance, at),
                        obj_effect_35.ToObject());
        made.Member(kSlot_sprite_index) = *row.shell.sprite;
        made.Member(kSlot_image_angle) = facing;
        // Side 1 throws the shell to the right and side -1 to the left: with facing 90 the range
        // is -20 to 10 or 160 to 190. This draw comes before the one for the speed, which gives 1
        // to 4.
        const double direction = (facing - 90 * side - 20 + random_real(30)).ToReal();
        made.Member(kSlot_direction) = direction;
        made.Member(kSlot_speed) = random_real(3) + 1;
    }

    if (row.firing) {
        // ammo is already reduced here. With the gun of spr_100, a shot from 2 rounds leaves 1 and
        // shows spr_95, and the next leaves 0 and shows spr_96.
        Var(self, kSlot_sprite_index) = row.lastRound && ammo == 1 ? *row.lastRound : *row.firing;
        Var(self, kSlot_image_speed) = row.rate;
        Var(self, kSlot_image_index) = 0;
    } else {
        // The wind-up gun's rate is 0, which stops the animation from moving the frame that
        // RunWindUp counts with.
        Var(self, kSlot_image_speed) = row.rate;
    }
    Var(self, kSlot_attack_cooldown) = row.cooldown;
    if (row.entry != kNoEntry)
        MarkProgress(self, other, kGlobal_ach_guns_for_show_progress, uint32_t(row.entry),
                     &scr_check_achievement_guns_for_show);
}

void scr_player_attack(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A registered fake replaces the whole attack, including the gates and the restoring of
    // mask_index and image_angle.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_attack")) {
        (*fake)(self, other, {});
        return;
    }
    Attack(self, other);
}

} // namespace gml
