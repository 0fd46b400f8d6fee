/*
 * Lets enemies notice the player by noise or by sight, both of which end in ai_state and the path
 * held in each enemy's path slot. The noise script runs over the whole enemy family in passes:
 * route and flag, collect lengths, then send those whose length is among the three shortest. The
 * sight script handles one enemy per call and spends most calls counting alert_timer down. An
 * ai_state above 0 shuts an enemy out of the noise search, and a sight test that finds the player
 * hidden sets it back to 0. A fake registered under a script's name runs instead of its body.
 */
#include "game/scripts/enemy/EnemyPerception.h"

#include <cstdint>

#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/EnemySightPaths.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace perception {

// Sight.
constexpr double kSightRange = 220;
// The timer is set to 30 by the call that tests, the next 30 calls count it down, and the one
// after that tests again.
constexpr int32_t kSightInterval = 30;
constexpr int32_t kSightStep = 3;
constexpr int32_t kWindowDelay = 10;
constexpr int32_t kHiddenDelay = 20;

// Hearing.
constexpr double kHearing = 300;
// The limit itself still counts as heard, since only a distance greater than it is refused; the
// sight range, by contrast, excludes exactly 220.
constexpr double kHearingUnderMask12 = 100;
constexpr double kNoiseSpread = 128; // the noise point: the player's position - 64 + random(128), per axis
constexpr int32_t kNoiseRedraws = 1000;
constexpr size_t kSentAtMost = 3;
constexpr double kSentPathSpeed = 2;

double PlayerX() { return FirstInstanceValue(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstInstanceValue(obj_player_parent, kSlot_y).ToReal(); }

// Gives the direct parent only, so an object further down the family does not compare equal to
// obj_enemy_166.
GMLVarHandle ParentOf(GMLObjectInstance* enemy)
{
    GMLVarHandle parent;
    object_get_parent(parent, Var(enemy, kSlot_object_index));
    return parent;
}

// Whether the enemy is sent: its route to a point near the player (player_flag_82).
bool FindsRoute(GMLObjectInstance* enemy, double playerX, double playerY)
{
    const GMLVarHandle& object = Var(enemy, kSlot_object_index);
    const bool childOf166 = ParentOf(enemy) == obj_enemy_166;
    // Stands before every refusal below, so in these two rooms the mode is set on these children
    // however far away they are and though they never get a route.
    if (childOf166 && (room == rm_118 || room == rm_119))
        Var(enemy, kSlot_mode) = 1;
    if (object == obj_enemy_30 || childOf166 || object == obj_enemy_354)
        return false;
    // An enemy already alerted keeps its state and its path; without this test mp_grid_path would
    // overwrite the route it may be walking.
    if (Var(enemy, kSlot_ai_state) > 0)
        return false;
    // The range is written into the enemy's own player_distance and then read back through the
    // reference, so the slot holds the hearing limit, not the measured distance.
    GMLVarHandle& range = Var(enemy, kSlot_player_distance);
    range = Global(kGlobal_mask_number) == 12 ? kHearingUnderMask12 : kHearing;
    const double x = Var(enemy, kSlot_x).ToReal();
    const double y = Var(enemy, kSlot_y).ToReal();
    if (point_distance(x, y, playerX, playerY) > range.ToReal())
        return false;
    const GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
    if (sprite == spr_34 || sprite == spr_1408)
        return false;
    GMLVarHandle& pointX = Var(enemy, kSlot_alert_point_x);
    GMLVarHandle& pointY = Var(enemy, kSlot_alert_point_y);
    const GMLVarHandle me(enemy);
    // Draws until the line from player to point is free of walls. The counter lets 0 to 1000
    // through, so 1,001 points are tried before the search gives up.
    for (int32_t draws = 0;; ++draws) {
        // A player inside a wall's shape leaves every point behind the wall: the search gives up.
        if (draws > kNoiseRedraws)
            return false;
        // With the player at x 500 the point falls between 436 and 564. It stays in the enemy's
        // alert_point slots even when no route is found.
        pointX = playerX - kNoiseSpread / 2 + random_real(kNoiseSpread);
        pointY = playerY - kNoiseSpread / 2 + random_real(kNoiseSpread);
        if (!collision_line(me, me, playerX, playerY, pointX.ToReal(), pointY.ToReal(), obj_wall.ToObject(), 1,
                            true))
            break;
    }
    // Fills the enemy's own path with the route, which the later passes measure and walk; the
    // result becomes player_flag_82.
    return mp_grid_path(Global(kGlobal_motion_grid).ToMotionGrid(), Var(enemy, kSlot_path).ToPath(), x, y,
                        pointX.ToReal(), pointY.ToReal());
}

} // namespace perception

void scr_alert_enemies_to_noise(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_alert_enemies_to_noise")) {
        (*fake)(self, other, {});
        return;
    }
    using namespace perception;
    GMLVarHandle& lengths = Global(kGlobal_distance_list);
    lengths.SetList(ds_list_create()); // frees the list of the previous noise
    // Read once, so that every enemy's point is drawn around the same player position.
    const double playerX = PlayerX();
    const double playerY = PlayerY();
    // Every enemy gets a fresh 1 or 0 here, which clears the flags left by the previous noise
    // before lengths are collected.
    With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        Var(enemy, kSlot_player_flag_82) = FindsRoute(enemy, playerX, playerY) ? 1 : 0;
    });
    With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        GMLPath* path = Var(enemy, kSlot_path).ToPath();
        // An enemy without a route can still own a path from earlier, so the flag is tested too;
        // otherwise an old length could take one of the three places.
        if (resource_exists(path) && Var(enemy, kSlot_player_flag_82) == 1)
            ds_list_add(lengths.ToList(), GMLVarHandle(path_get_length(path)));
    });
    // Ascending order puts the shortest first. Deleting at index 3 moves the rest down, so five
    // lengths take two deletions.
    ds_list_sort(lengths.ToList(), true);
    while (ds_list_size(lengths.ToList()) > int32_t(kSentAtMost))
        ds_list_delete(lengths.ToList(), int32_t(kSentAtMost));

    GMLVarHandle& sent = Global(kGlobal_execution_mode);
    sent = 0;
    With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        if (Var(enemy, kSlot_player_flag_82) != 1)
            return;
        // The path has not changed since it was measured, so the same length comes out and
        // equality can pick the enemy.
        const GMLVarHandle length(path_get_length(Var(enemy, kSlot_path).ToPath()));
        bool shortest = false;
        for (size_t i = 0; i < kSentAtMost; ++i)
            shortest = shortest || length == ds_list_find_value(lengths.ToList(), GMLVarHandle(int32_t(i)));
        if (!shortest)
            return;
        // Equal lengths can match more than three enemies. With 120, 150, 150, 150 and 400 the
        // list keeps 120, 150, 150; four enemies match, the first three visited are sent, and the
        // counter ends at 4.
        if (sent < int32_t(kSentAtMost)) {
            if (Var(enemy, kSlot_ai_state) == 1) {
                Var(enemy, kSlot_active) = 1;
            } else {
                const GMLVarHandle me(enemy);
                path_end(me);
                path_start(me, me, Var(enemy, kSlot_path), kSentPathSpeed);
                // State 2 also keeps the next noise from rerouting this enemy, because FindsRoute
                // refuses states above 0.
                Var(enemy, kSlot_ai_state) = 2;
            }
        }
        sent += 1;
    });
}

void scr_enemy_spot_player(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_spot_player")) {
        (*fake)(self, other, {});
        return;
    }
    using namespace perception;
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    if (alertTimer > 0) {
        alertTimer -= 1;
        return;
    }
    alertTimer = kSightInterval;
    const GMLVarHandle& x = Var(self, kSlot_x);
    const GMLVarHandle& y = Var(self, kSlot_y);
    const GMLVarHandle playerX(PlayerX());
    const GMLVarHandle playerY(PlayerY());
    // Out of range leaves ai_state, path and direction as they were; only the timer has been
    // restarted.
    if (!(point_distance(x.ToReal(), y.ToReal(), playerX.ToReal(), playerY.ToReal()) < kSightRange))
        return;
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    const GMLVarHandle step(kSightStep);
    if (scr_line_blocked_by_three(self, other, x, y, playerX, playerY, step, obj_wall, obj_door_parent,
                                  obj_glass_39) == 0) {
        // With no wall, door or glass between them, a route still being walked is dropped before
        // the new state is set.
        path_end(GMLVarHandle(self));
        // Must come before the state changes: the sound marks the step from idle to alerted and is
        // not repeated while the state stays above 0.
        if (state == 0 && Var(self, kSlot_object_index) == obj_enemy_162)
            sound_play(snd_34.ToSound());
        if (scr_line_blocked_by_three(self, other, x, y, playerX, playerY, step, obj_window_55, obj_window_57,
                                      obj_obstacle_50) == 1) {
            Var(self, kSlot_delay_timer) = kWindowDelay;
            alertTimer = kSightInterval;
            // Keeps the position as it was at this test; the player may move on while the enemy is
            // in state 2.
            Var(self, kSlot_enemy_value_264) = playerX;
            Var(self, kSlot_enemy_value_265) = playerY;
            state = 2;
        } else {
            state = 1;
        }
    } else {
        Var(self, kSlot_delay_timer) = kHiddenDelay;
        if (state > 0) {
            alertTimer = kSightInterval;
            // state refers to the slot itself, so the second test sees whatever the first script
            // left there.
            if (state == 1)
                scr_enemy_path_to_player(self, other);
            if (state == 2)
                scr_enemy_path_to_last_seen(self, other);
            GMLVarHandle& direction = Var(self, kSlot_direction);
            // Rounds the heading to a multiple of 10 degrees: 47 becomes 50, 44 becomes 40.
            direction = round(direction.ToReal() * 0.1) * 10;
        }
        // Clearing the state makes the follow-up path a single one: the next hidden test finds 0
        // and leaves the path running.
        state = 0;
    }
}

} // namespace gml
