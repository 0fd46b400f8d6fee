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
