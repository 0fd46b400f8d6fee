/*
 * Decides when an enemy notices the player and how it moves once the player is out of sight. The
 * sight test runs on a countdown and changes ai_state; when the line to the player is blocked,
 * that state picks the path to start before it is cleared. The path to the last seen position uses
 * the global motion grid and falls back to turning the enemy. A separate lookup tells whether a
 * sprite is in the disarmable list.
 */
#include "game/scripts/game_flow/EnemySightPaths.h"

#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSightRange = 220;
constexpr int32_t kSightInterval = 30;
constexpr int32_t kOutOfSightDelay = 20;
constexpr int32_t kSightStep = 3;
// Any path value, even one of no path, reads above this as an int.
constexpr int32_t kNoPathBelow = -21314241;
constexpr double kLastSeenSpread = 16;
constexpr double kPathSpeed = 2;

// Holds addresses, so the sprite values are read at each comparison.
const GMLVarHandle* const kDisarmableSprites[] = {
    &spr_321, &spr_4, &spr_5, &spr_87, &spr_18, &spr_303, &spr_304, &spr_1295,
    &spr_1283, &spr_1281, &spr_167, &spr_1282, &spr_1284, &spr_134, &spr_1101,
};

} // namespace

std::span<const GMLVarHandle* const> DisarmableSprites() { return kDisarmableSprites; }

void scr_enemy_spot_player_b(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_spot_player_b")) {
        (*fake)(self, other, {});
        return;
    }
    GMLVarHandle& alertTimer = Var(self, kSlot_alert_timer);
    // One is taken off per call and nothing else happens until the timer is down to 0. Set to 30,
    // it uses up 30 calls before the next test.
    if (alertTimer > 0) {
        alertTimer -= 1;
        return;
    }
    const GMLVarHandle& x = Var(self, kSlot_x);
    const GMLVarHandle& y = Var(self, kSlot_y);
    const GMLVarHandle playerX = FirstInstanceValue(obj_player_parent, kSlot_x);
    const GMLVarHandle playerY = FirstInstanceValue(obj_player_parent, kSlot_y);
    // Beyond this range only the timer is set again; the state, the delay and any path under way
    // stay as they are.
    if (point_distance(x.ToReal(), y.ToReal(), playerX.ToReal(), playerY.ToReal()) < kSightRange) {
        GMLVarHandle& state = Var(self, kSlot_ai_state);
        if (scr_line_blocked_by_three(self, other, x, y, playerX, playerY, GMLVarHandle(kSightStep), obj_wall,
                                      obj_door_parent, obj_glass_39) == 0) {
            // A path still being followed would keep moving self, so it ends before the chase
            // state is set.
            if (Var(self, kSlot_path_index).ToInt() > kNoPathBelow)
                path_end(GMLVarHandle(self));
            state = 1;
        } else {
            // Set at each blocked test within range, even when the state is already 0.
            Var(self, kSlot_delay_timer) = kOutOfSightDelay;
            // The state is still the old one here, which is why it is cleared only after both path
            // choices. Once it is 0, further blocked tests start no new path.
            if (state > 0) {
                alertTimer = kSightInterval;
                if (state == 1)
                    scr_enemy_path_to_player(self, other);
                if (state == 2)
                    scr_enemy_path_to_last_seen(self, other);
            }
            state = 0;
        }
    }
    alertTimer = kSightInterval;
}

void scr_enemy_path_to_last_seen(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_path_to_last_seen")) {
        (*fake)(self, other, {});
        return;
    }
    path_end(GMLVarHandle(self));
    // The y offset is drawn before the x offset.
    const double targetY = Var(self, kSlot_enemy_value_265).ToReal() - 8 + random_real(kLastSeenSpread);
    // Subtracting 8 and adding a draw from 0 to 16 centres the spread on the remembered position:
    // for 100, a draw of 4 gives 96.
    const double targetX = Var(self, kSlot_enemy_value_264).ToReal() - 8 + random_real(kLastSeenSpread);
    const GMLVarHandle& path = Var(self, kSlot_path);
    // The grid search writes its route into self's path and reports whether it found one; only
    // then is the path started.
    if (mp_grid_path(Global(kGlobal_motion_grid).ToMotionGrid(), path.ToPath(), Var(self, kSlot_x).ToReal(),
                     Var(self, kSlot_y).ToReal(), targetX, targetY)) {
        path_start(GMLVarHandle(self), GMLVarHandle(other), path, kPathSpeed);
        // The path now moves self, so its own speed is cleared to keep it from adding to that
        // motion.
        Var(self, kSlot_speed) = 0;
    } else {
        GMLVarHandle& direction = Var(self, kSlot_direction);
        // Rounds in tens: 47 becomes 4.7, then 5, then 50, while 42 becomes 40.
        direction = round(direction.ToReal() * 0.1) * 10;
    }
}

GMLVarHandle scr_player_sprite_disarmable(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_sprite_disarmable"))
        return (*fake)(self, other, {sprite});
    for (const GMLVarHandle* disarmable : kDisarmableSprites) {
        if (sprite == *disarmable)
            return GMLVarHandle(1);
    }
    return GMLVarHandle(0);
}

} // namespace gml
