/*
 * Builds the grid that marks where enemies can't walk and sends them along routes found on it. The
 * grid is one global value shared by all requests, so it has to be built before a path is asked
 * for, while each enemy's route is written into its own path slot. Every request ends the old path
 * first, then searches, and starts the new path only if the search succeeds.
 */
#include "game/scripts/enemy/MotionGridPaths.h"

#include "engine/core/base/PNumbers.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kCellSize = 16;

const GMLVarHandle* const kBlockers[] = {
    &obj_obstacle_65, &obj_obstacle_64,  &obj_obstacle_340, &obj_obstacle_339, &obj_wall_4,       &obj_wall_3,
    &obj_glass_39,    &obj_glass_38,     &obj_obstacle_700, &obj_obstacle_701, &obj_obstacle_709, &obj_obstacle_636,
    &obj_obstacle_10, &obj_obstacle_11,  &obj_obstacle_50,  &obj_obstacle_693, &obj_window_55,    &obj_window_57,
};

const GMLObjectConstant* const kDoors[] = {&obj_door_parent, &obj_door_420, &obj_door_31, &obj_door_173};

// A chase toward the player: the goal's square round the player, the path's speed, and whether a failed search
// snaps the direction.
struct PlayerChase {
    const char* script;
    // The goal is drawn up to this far from the player on each axis. With 32 and a player at (200,
    // 100), x falls between 168 and 232 and y between 68 and 132.
    double halfSide;
    double pathSpeed;
    bool snapsWhenLost;
};

constexpr PlayerChase kToPlayer = {"scr_enemy_path_to_player", 32, 2, true};
constexpr PlayerChase kNearPlayerFast = {"scr_enemy_path_near_player_fast", 64, 4, false};
constexpr double kTargetPathSpeed = 1;

// A grid path request from self's position into its own path value.
bool RequestGridPath(GMLObjectInstance* self, double goalX, double goalY)
{
    // The route overwrites the contents of self's path value, which must already hold a path;
    // false means no route was found.
    return mp_grid_path(Global(kGlobal_motion_grid).ToMotionGrid(), Var(self, kSlot_path).ToPath(),
                        Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), goalX, goalY);
}

void FollowGridPath(GMLObjectInstance* self, GMLObjectInstance* other, double pathSpeed)
{
    path_start(GMLVarHandle(self), GMLVarHandle(other), Var(self, kSlot_path), pathSpeed);
    // The path alone moves the enemy from here; speed left over from a chase would add its own
    // motion.
    Var(self, kSlot_speed) = 0;
}

void ChasePlayer(GMLObjectInstance* self, GMLObjectInstance* other, const PlayerChase& chase)
{
    if (GMLStubRegistry::RunFake(chase.script, self, other))
        return;
    // Leaving before path_end means that without a player the enemy keeps following the path it
    // has.
    if (!instance_exists(obj_player_parent))
        return;
    // The old path is gone even if the search below fails, so a failed chase leaves the enemy
    // without a path.
    path_end(GMLVarHandle(self));
    const double side = chase.halfSide * 2;
    // The y coordinate is drawn first.
    const double goalY = FirstInstanceValue(obj_player_parent, kSlot_y).ToReal() - chase.halfSide + random_real(side);
    const double goalX = FirstInstanceValue(obj_player_parent, kSlot_x).ToReal() - chase.halfSide + random_real(side);
    if (RequestGridPath(self, goalX, goalY)) {
        FollowGridPath(self, other, chase.pathSpeed);
    } else if (chase.snapsWhenLost) {
        GMLVarHandle& direction = Var(self, kSlot_direction);
        // A direction of 47 becomes 4.7, rounds to 5 and ends as 50.
        direction = round(direction.ToReal() * 0.1) * 10;
    }
}

} // namespace

std::span<const GMLVarHandle* const> MotionGridBlockers() { return kBlockers; }
std::span<const GMLObjectConstant* const> MotionGridDoors() { return kDoors; }

void scr_build_motion_grid(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_build_motion_grid", self, other))
        return;
    // A room size that is no multiple of 16 loses its remainder: a width of 1000 gives 62 cells,
    // and the last 8 px lie outside the grid.
    const int32_t hcells = Quelm::truncateToInt32(room_width.ToReal() / kCellSize);
    const int32_t vcells = Quelm::truncateToInt32(room_height.ToReal() / kCellSize);
    // The global's value owns its grid: the assignment frees the one it replaces.
    mp_grid_create(Global(kGlobal_motion_grid), 0, 0, hcells, vcells, kCellSize, kCellSize);
    // Fetched only after the creation, since a pointer taken earlier would refer to the grid just
    // freed.
    GMLMotionGrid* grid = Global(kGlobal_motion_grid).ToMotionGrid();
    for (const GMLVarHandle* blocker : kBlockers)
        mp_grid_add_instances(grid, *blocker, 1);
    // Only the doors closed now: one that closes later never blocks, one that opens later blocks until the next
    // build.
    for (const GMLObjectConstant* door : kDoors) {
        // The doors are visited one instance at a time because solid belongs to the instance, so
        // two doors of one object can differ.
        With(*door, [grid](GMLObjectInstance* instance) {
            if (Var(instance, kSlot_solid) == 1)
                mp_grid_add_instances(grid, GMLVarHandle(instance), 1);
        });
    }
}

void scr_enemy_path_to_player(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ChasePlayer(self, other, kToPlayer);
}

void scr_enemy_path_near_player_fast(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ChasePlayer(self, other, kNearPlayerFast);
}

// The goal is exactly the target slots, with no random offset and no check for a player. Without a
// route the enemy is left with no path and its speed and direction untouched.
void scr_enemy_path_to_target(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_enemy_path_to_target", self, other))
        return;
    path_end(GMLVarHandle(self));
    if (RequestGridPath(self, Var(self, kSlot_target_x).ToReal(), Var(self, kSlot_target_y).ToReal()))
        FollowGridPath(self, other, kTargetPathSpeed);
}

} // namespace gml
