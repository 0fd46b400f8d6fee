#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The player's attack with what its walking sprite holds: a swing, a gunshot or the throw, started once
// delay_timer has run out, so a held button repeats it at the weapon's rate. Gates: nothing but active := 1 while
// the player family shows sprite 365 or 269, self shows 984 or a menu exists; nothing while delay_timer runs
// (mask_index is kept in portrait_sprite). Every call past the delay gate ends with mask_index restored and
// image_angle 0.
void scr_player_attack(GMLObjectInstance* self, GMLObjectInstance* other);

// ---- The tables ----

// A swing: the attack sprite from its first frame at its rate, the delay, the progress entry of
// global.ach_knife_for_pros_progress (kNoEntry: none); one swing also throws fragments.
struct SwingRow {
    const GMLVarHandle* walk;
    const GMLVarHandle* attack;
    int32_t firstFrame;
    double rate;
    int32_t delay;
    int32_t entry;
    bool fragments;
};

struct GunRow;

enum class AttackKind : uint8_t { Swing, Gun, WindUpStart, WindUpGun, Throw };

// One test of the dispatch: the walking sprite, the weapon index it shows (for reading; kNoWeapon for none, the
// throw's is 27 + weapon_index_override) and what it runs.
struct AttackRow {
    const GMLVarHandle* walk;
    int32_t weapon;
    AttackKind kind;
    const SwingRow* swing; // Swing
    const GunRow* gun;     // Gun, WindUpGun
};

// The 32 tests in order; rows 11 to 21 lie in the firearm frame.
std::span<const AttackRow> AttackRows();
constexpr size_t kFirstFirearmRow = 10;
constexpr size_t kFirearmRowCount = 11;
std::span<const SwingRow> SwingRows();
std::span<const GunRow> GunRows();

// A door that a blocked shotgun shot pushes: door_swing changes by 16 px along the shot, read on the door's axis
// (x or y), with the door's sign.
struct DoorPushRow {
    const GMLVarHandle* door;
    bool alongY;
    int32_t sign;
};
std::span<const DoorPushRow> DoorPushRows();

// ---- The gun routine, shared with the body carrier's gunfire ----

constexpr int32_t kNoShake = -1;
constexpr int32_t kNoEntry = -1;

// Where a shot finds the muzzle blocked.
enum class MuzzleTest : uint8_t {
    Line24, // the mask walked 24 px toward the muzzle in 4-px steps against doors and walls (scr_line_blocked_by_three)
    Wall12, // place_meeting 12 px ahead along facing against walls
};

// The spent shell: sprite (null: none) thrown from `distance` px at facing - angle - perSide x swing_side.
struct GunShell {
    const GMLVarHandle* sprite;
    double distance;
    double angle;
    double perSide;
};

// One gun. The bullets leave from `muzzle` px at facing - barrel (the line test aims there too) and fly at
// facing - spread + random_real(2 spread) (spread 0: facing, no draw) with speed 16 - random_real(speedLoss)
// (loss 0: 16, no draw); per bullet its direction is drawn, then its speed.
struct GunRow {
    const GMLVarHandle* walk;
    const GMLVarHandle* sound;
    bool heard;      // the shot runs scr_alert_enemies_to_noise
    int32_t delay;
    int32_t shake;   // global.screen_shake := shake; kNoShake leaves it
    MuzzleTest test;
    double barrel;
    int32_t bullets;
    double muzzle;
    double spread;
    double speedLoss;
    bool piercing;
    bool pushesDoors; // a blocked shot pushes the doors that stand at the player
    GunShell shell;
    const GMLVarHandle* firing;     // null: sprite and frame stay (the wind-up gun)
    const GMLVarHandle* lastRound;  // the firing sprite when 1 round is left after the shot; null: `firing`
    double rate;
    int32_t cooldown;
    int32_t entry;   // entry of global.ach_guns_for_show_progress, or kNoEntry
};

// One shot of the row's gun by self: sound (and noise), a round taken, delay and shake; the muzzle test; the
// impact effect (and door push) or the bullets; the shell; the firing sprite and cooldown; the progress entry.
void PlayerGunShot(GMLObjectInstance* self, GMLObjectInstance* other, const GunRow& row);

} // namespace gml
