/*
 * Drives the boss's combat cycle: a countdown in wait_timer triggers timed moves, the steps
 * between them steer it around the player, and the throw hands over to a fetching phase.
 * Boss183Phase3 counts down first, lets RunMove act on a matching schedule row, then works out
 * target, pace and heading and moves through SlideTowards. Boss183Phase4 releases the weapon,
 * waits until it rests, walks to it and calls PickUpWeapon, which either restores phase 3 with a
 * full countdown or replaces the boss. Both phases share wait_timer, the alert point and the
 * sprite, which doubles as the state of the current move.
 */
#include "game/objects/bosses/Boss183Fight.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace boss_183_fight {

constexpr double kCycle = 700, kThrowWait = 100;
constexpr double kChargeFrames = 0.35, kThrowFrame = 1, kThrowFrames = 0.35, kStaggerFrames = 0.5;
constexpr double kOrbit = 70, kCloseRange = 32;
constexpr double kPaceFactor = 0.1, kChargePace = 3, kTopPace = 3, kStaggerPace = 6, kWalkFrames = 0.1;
constexpr double kFlipCooldown = 20;
constexpr double kRelease = 2, kReleaseReach = 16, kThrowSpeed = 10;
constexpr double kStuckReach = 14, kStuckSide = 135;
constexpr double kFetchSpeed = 3, kFetchFrames = 0.3, kArrival = 5;

enum Phase183Fight : int32_t { kCircling = 3, kThrowing = 4 };

// The rows at 815 and 800 are kept as the boss has them; the countdown never goes above 700.
constexpr Boss183ScheduleRow kSchedule[] = {
    {815, Boss183Move::WindUp}, {800, Boss183Move::Charge}, {515, Boss183Move::WindUp},
    {500, Boss183Move::Charge}, {315, Boss183Move::WindUp}, {300, Boss183Move::Charge},
    {16, Boss183Move::Pose},    {1, Boss183Move::Throw},
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Used by the scheduled charge and by the close-range one. Phase 3 multiplies by charging, so it
// has to stay 0 or 1: it shrinks the orbit radius and raises the pace.
void StartCharge(GMLObjectInstance* self)
{
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = kChargeFrames;
    Var(self, kSlot_charging) = 1;
    Var(self, kSlot_sprite_index) = spr_375;
}

// True when the move ends the step (the throw).
bool RunMove(GMLObjectInstance* self, Boss183Move move)
{
    switch (move) {
    case Boss183Move::WindUp:
        Var(self, kSlot_sprite_index) = spr_366;
        sound_play(snd_36.ToSound());
        return false;
    case Boss183Move::Charge:
        StartCharge(self);
        sound_play(choose(snd_4, snd_3).ToSound());
        return false;
    case Boss183Move::Pose:
        Var(self, kSlot_sprite_index) = spr_366;
        return false;
    case Boss183Move::Throw:
        Var(self, kSlot_sprite_index) = spr_376;
        sound_play(snd_36.ToSound());
        Var(self, kSlot_image_index) = kThrowFrame;
        Var(self, kSlot_image_speed) = kThrowFrames;
        // From here wait_timer is a latch: phase 4 takes a value above 0 to mean that the weapon
        // has not left yet. The image starts at 1 and gains 0.35 a step, so it passes 1.35 and 1.7
        // and crosses the release frame at 2.05.
        Var(self, kSlot_phase) = kThrowing;
        Var(self, kSlot_wait_timer) = kThrowWait;
        return true;
    }
    return false;
}

// Repeated on every step of phase 3, so a door that has turned is set back to angle 0. Being solid
// is what makes place_free in SlideTowards refuse the doorway.
void ShutDoors(const GMLObjectConstant& doors)
{
    With(doors, [](GMLObjectInstance* door) {
        Var(door, kSlot_image_angle) = 0;
        Var(door, kSlot_solid) = 1;
    });
}

// Each axis on its own, so that the boss slides along a wall.
void SlideTowards(GMLObjectInstance* self, GMLObjectInstance* other, double pace, double heading)
{
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    if (place_free(GMLVarHandle(self), GMLVarHandle(other), x.ToReal() + lengthdir_x(pace, heading), y.ToReal()))
        x += lengthdir_x(pace, heading);
    // x refers to the slot and already includes a horizontal move made above, so this tests the
    // place the boss would really reach and it cannot cut diagonally through a solid corner.
    if (place_free(GMLVarHandle(self), GMLVarHandle(other), x.ToReal(), y.ToReal() + lengthdir_y(pace, heading)))
        y += lengthdir_y(pace, heading);
}

// At the weapon: a stuck one turns boss and weapon into the boss tugging at it; a free one is picked up.
void PickUpWeapon(GMLObjectInstance* weapon)
{
    if (Var(weapon, kSlot_level_flag_366) == 0) {
        GMLVarHandle& tugging = Var(weapon, kSlot_new_instance);
        instance_create(tugging, Real(weapon, kSlot_x), Real(weapon, kSlot_y), obj_boss_part_185.ToObject());
        tugging.Member(kSlot_image_angle) = Var(weapon, kSlot_image_angle);
        // The successor carries on with the boss's hit_timer, which has to be read before the boss
        // is destroyed below.
        tugging.Member(kSlot_hit_timer) = FirstOf(obj_boss_183, kSlot_hit_timer);
        instance_destroy(GMLVarHandle(weapon));
        With(obj_boss_183, [](GMLObjectInstance* boss) { instance_destroy(GMLVarHandle(boss)); });
        return;
    }
    SetOnAll(obj_boss_183, kSlot_phase, GMLVarHandle(int32_t(kCircling)));
    // With the countdown back at 700, the next row to match is the wind-up at 515, 185 steps
    // later.
    SetOnAll(obj_boss_183, kSlot_wait_timer, GMLVarHandle(kCycle));
    instance_destroy(GMLVarHandle(weapon));
}

} // namespace boss_183_fight

std::span<const Boss183ScheduleRow> Boss183Schedule() { return boss_183_fight::kSchedule; }

bool Boss183Phase3(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_183_fight;
    ShutDoors(obj_door_31);
    ShutDoors(obj_door_parent);

    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // Rows are matched by equality, so the countdown must keep to whole numbers and pass through
    // each of them. A step that finds 0 reloads 700 without also taking one off.
    if (wait > 0)
        wait -= 1;
    else
        wait = kCycle;
    // The waits differ, so at most one row acts in a step. A wind-up answers false, but its sprite
    // ends the function just below; from 515 to 501 there is no circling, until the charge at 500
    // changes the sprite.
    for (const Boss183ScheduleRow& row : kSchedule)
        if (wait == row.wait && RunMove(self, row.move))
            return true;

    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Winding up or throwing: no circling (the built-in motion alone may still move the boss).
    if (sprite == spr_366 || sprite == spr_376)
        return true;
    // Only the walking sprite 367 can be staggered by a thrown weapon; a charging boss, on sprite
    // 375, passes this test by.
    if (sprite == spr_367 &&
        place_meeting(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x), Real(self, kSlot_y),
                      obj_thrown_weapon)) {
        Var(self, kSlot_image_index) = 0;
        sprite = spr_368;
        Var(self, kSlot_image_speed) = kStaggerFrames;
    }
    // Cleared before the target is worked out, so that a staggered boss heads for the orbit again
    // and not for the player.
    if (sprite == spr_368)
        Var(self, kSlot_charging) = 0;

    const double px = FirstOf(obj_player_parent, kSlot_x).ToReal(), py = FirstOf(obj_player_parent, kSlot_y).ToReal();
    // Circling gives 70 - 70 * 0 = 70, charging 70 - 70 * 1 = 0, which puts the target on the
    // player. With circle at 90 the orbit point lies 70 px above the player, since y grows
    // downwards.
    const double reach = kOrbit - kOrbit * Real(self, kSlot_charging);
    const double circle = Real(self, kSlot_death_direction);
    Var(self, kSlot_alert_point_x) = px + lengthdir_x(reach, circle);
    Var(self, kSlot_alert_point_y) = py + lengthdir_y(reach, circle);
    const double ax = Real(self, kSlot_alert_point_x), ay = Real(self, kSlot_alert_point_y);
    Var(self, kSlot_player_distance) = point_distance(Real(self, kSlot_x), Real(self, kSlot_y), ax, ay);

    // Too close: a charge at once, silent.
    if (Var(self, kSlot_charging) == 0 &&
        point_distance(Real(self, kSlot_x), Real(self, kSlot_y), px, py) < kCloseRange)
        StartCharge(self);
    // When the close-range charge has just begun, ax and ay still hold the orbit point; the aim
    // moves to the player in the next step, while the charge's pace counts at once.
    Var(self, kSlot_facing) = point_direction(Real(self, kSlot_x), Real(self, kSlot_y), ax, ay);

    const double charging = Real(self, kSlot_charging);
    GMLVarHandle& pace = Var(self, kSlot_max_speed);
    // Circling 10 px from the target gives a pace of 1, and from 30 px on it is held at 3. A
    // charge adds 3 and is capped at 4, which it reaches from 10 px on.
    pace = Real(self, kSlot_player_distance) * kPaceFactor + charging * kChargePace;
    if (pace > kTopPace + charging)
        pace = kTopPace + charging;
    // Overrides the cap. sprite refers to the slot, so a close-range charge started above has
    // already replaced 368 and keeps the charge's pace.
    if (sprite == spr_368)
        pace = kStaggerPace;
    if (sprite == spr_367)
        Var(self, kSlot_image_index) += pace * kWalkFrames;
    // The two angles differ: facing is the heading of the move, towards the target, while
    // direction points at the player.
    Var(self, kSlot_direction) = point_direction(Real(self, kSlot_x), Real(self, kSlot_y), px, py);

    Var(self, kSlot_saved_x) = Var(self, kSlot_x);
    Var(self, kSlot_saved_y) = Var(self, kSlot_y);
    SlideTowards(self, other, pace.ToReal(), Real(self, kSlot_facing));
    // Blocked: the circling turns round, at most once in 20 steps of being blocked.
    if (round(Real(self, kSlot_x)) == round(Real(self, kSlot_saved_x)) &&
        round(Real(self, kSlot_y)) == round(Real(self, kSlot_saved_y))) {
        // Signed degrees added to the orbit angle in each step; changing the sign reverses the
        // circling.
        GMLVarHandle& turn = Var(self, kSlot_enemy_array_126);
        if (Var(self, kSlot_orbit_flip_cooldown) == 0)
            turn = -turn.ToReal();
        // Refilled on every blocked step, flipped or not, so that staying against a wall does not
        // reverse the circling back and forth.
        Var(self, kSlot_orbit_flip_cooldown) = kFlipCooldown;
    }
    const double turn = Real(self, kSlot_enemy_array_126);
    Var(self, kSlot_death_direction) += turn;
    // Together with the line above, a staggered boss advances its orbit angle at three times the
    // usual rate.
    if (sprite == spr_368)
        Var(self, kSlot_death_direction) += turn * 2;
    return false;
}

void Boss183Phase4(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_183_fight;
    const double px = FirstOf(obj_player_parent, kSlot_x).ToReal(), py = FirstOf(obj_player_parent, kSlot_y).ToReal();
    // Aiming goes on while the throwing sprite shows, so the weapon leaves towards where the
    // player is at the release and not where the throw began.
    if (Var(self, kSlot_sprite_index) == spr_376)
        Var(self, kSlot_direction) = point_direction(Real(self, kSlot_x), Real(self, kSlot_y), px, py);
    // The weapon leaves once, at frame 2 of the throw.
    if (Var(self, kSlot_image_index) >= kRelease) {
        if (Var(self, kSlot_wait_timer) > 0) {
            sound_play(snd_14.ToSound());
            const double direction = Real(self, kSlot_direction);
            GMLVarHandle& weapon = Var(self, kSlot_new_instance);
            instance_create(weapon, Real(self, kSlot_x) + lengthdir_x(kReleaseReach, direction),
                            Real(self, kSlot_y) + lengthdir_y(kReleaseReach, direction),
                            obj_boss_part_184.ToObject());
            weapon.Member(kSlot_direction) = Var(self, kSlot_direction);
            weapon.Member(kSlot_speed) = kThrowSpeed;
        }
        // Closes the latch, so later steps with the image still at or past frame 2 make no second
        // weapon.
        Var(self, kSlot_wait_timer) = 0;
    }
    // Fetching needs both the walking sprite back and the weapon at rest; until then the boss only
    // finishes its throw.
    if (Var(self, kSlot_sprite_index) != spr_367 || FirstOf(obj_boss_part_184, kSlot_speed) != 0)
        return;
    GMLVarHandle& ax = Var(self, kSlot_alert_point_x);
    GMLVarHandle& ay = Var(self, kSlot_alert_point_y);
    if (FirstOf(obj_boss_part_184, kSlot_level_flag_366) == 0) {
        // Stuck: the boss goes to a point 14 px from the weapon, where it can grip it.
        const double side = FirstOf(obj_boss_part_184, kSlot_image_angle).ToReal() + kStuckSide;
        // For a weapon at angle 0 the side is 135 degrees, which puts the point about 9.9 px left
        // of the weapon and 9.9 px above it.
        ax = FirstOf(obj_boss_part_184, kSlot_x).ToReal() + lengthdir_x(kStuckReach, side);
        ay = FirstOf(obj_boss_part_184, kSlot_y).ToReal() + lengthdir_y(kStuckReach, side);
    } else {
        ax = FirstOf(obj_boss_part_184, kSlot_x);
        ay = FirstOf(obj_boss_part_184, kSlot_y);
    }
    // The built-in speed and direction carry the boss here, without the place_free tests that
    // phase 3 makes for its own moves.
    Var(self, kSlot_direction) = point_direction(Real(self, kSlot_x), Real(self, kSlot_y), ax.ToReal(), ay.ToReal());
    Var(self, kSlot_speed) = kFetchSpeed;
    Var(self, kSlot_image_speed) = kFetchFrames;
    // At 3 px a step the boss cannot jump over the arrival circle, which is 10 px across.
    if (point_distance(Real(self, kSlot_x), Real(self, kSlot_y), ax.ToReal(), ay.ToReal()) < kArrival)
        With(obj_boss_part_184, &PickUpWeapon);
}

} // namespace gml
