/*
 * Checks the motion grid built from a room's walls and doors, and the enemy paths that are planned
 * across it. Rooms are drawn as text, one character per cell; BuildGrid marks the blocked cells
 * and GridArt gives them back as text for comparison. For the path tests, Place builds the room
 * and its grid before it readies the enemy and the player, since a path request needs all of them.
 * Planned draws fix the goal around the player, so a route's last point can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/enemy/MotionGridPaths.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/grids/GMLPath.h"
#include "tests/game/scripts/enemy/EnemyScriptWorld.h"

namespace motion_grid_paths_test {

using namespace enemyscripttest;

TEST(MotionGridTables, BlockersAndDoors)
{
    // The tables hold pointers to global handles, so the entries below are compared by address;
    // the first and last ones pin the ends of the order.
    EXPECT_EQ(gml::MotionGridBlockers().size(), 18u);
    EXPECT_EQ(gml::MotionGridDoors().size(), 4u);
    EXPECT_EQ(gml::MotionGridBlockers().front(), &gml::obj_obstacle_65);
    EXPECT_EQ(gml::MotionGridBlockers().back(), &gml::obj_window_57);
    EXPECT_EQ(gml::MotionGridDoors().front(), &gml::obj_door_parent);
}

class MotionGrid : public EnemyScriptWorld {
protected:
    // The build runs without a calling instance.
    void BuildGrid() { gml::scr_build_motion_grid(nullptr, nullptr); }
};

TEST_F(MotionGrid, CellsOf16PixelsCoverTheWholeCellsOfTheRoom)
{
    // Neither side divides by 16, so this shows the rounding down: 62 cells cover 992 px and 31
    // cover 496 px, leaving strips of 8 and 4 px outside the grid.
    BuildRoom({"."}, 1000, 500);
    BuildGrid();
    ASSERT_NE(Grid(), nullptr);
    EXPECT_EQ(Grid()->GetHCells(), 62) << "1000 / 16 = 62.5";
    EXPECT_EQ(Grid()->GetVCells(), 31) << "500 / 16 = 31.25";
    EXPECT_EQ(Grid()->GetCellWidth(), 16);
    EXPECT_EQ(Grid()->GetLeft(), 0);
}

// Every kind of blocker, the lone obj_wall ('#'), the enemy, and the four door objects, the second door 31 open.
TEST_F(MotionGrid, BlockersAndClosedDoorsAreMarked)
{
    BuildRoom({
        "3.4.G.g.#.w.W.o.@",
        "a.b.c.d.e.f.h.i..",
        "j.k.l.D.T.R.Q.D..",
    });
    // A door counts as closed while solid is 1, and the build reads that once, so the doors are
    // set before BuildGrid.
    for (int32_t door : {obj_door_173, obj_door_420})
        Slot(Nth(door), gml::kSlot_solid) = 1;
    Slot(Nth(obj_door_31, 0), gml::kSlot_solid) = 1;
    Slot(Nth(obj_door_31, 1), gml::kSlot_solid) = 0;
    GMLObjectInstance* parentDoor = nullptr;
    // The search by obj_door_parent can also return doors derived from it, so the instance's own
    // object index picks out the plain parent door.
    for (gml::InstanceRecord* record : InstancesOf(obj_door_parent)) {
        if (record->instance->GetObjectIndex() == obj_door_parent)
            parentDoor = record->instance;
    }
    ASSERT_NE(parentDoor, nullptr);
    Slot(parentDoor, gml::kSlot_solid) = 1;
    BuildGrid();
    // Unmarked although occupied: the '#' in column 8 and the '@' in column 16 of the first row,
    // and the open second 'D' in column 14 of the last. The 18 blockers and the four closed doors
    // are marked.
    const std::vector<std::string> expected = {
        "#.#.#.#...#.#.#..",
        "#.#.#.#.#.#.#.#..",
        "#.#.#.#.#.#.#....",
    };
    EXPECT_EQ(GridArt(), expected);

    // Doors that close or open later leave the grid as built.
    Slot(Nth(obj_door_31, 0), gml::kSlot_solid) = 0;
    Slot(Nth(obj_door_31, 1), gml::kSlot_solid) = 1;
    EXPECT_EQ(GridArt(), expected);
}

TEST_F(MotionGrid, ABuildReplacesTheGrid)
{
    BuildRoom({"3.3"});
    BuildGrid();
    EXPECT_EQ(GridArt(), (std::vector<std::string>{"#.#"}));
    // A frame runs between the destroy and the second build, so the wall is gone when the room is
    // read again.
    gml::instance_destroy(GMLVarHandle(Nth(obj_wall_3, 1)));
    Frame();
    BuildGrid();
    EXPECT_EQ(GridArt(), (std::vector<std::string>{"#.."})) << "a new grid, not the old one marked again";
}

// The enemy ('@') beside a wall whose end it has to go round; the player ('P') behind it.
class EnemyPaths : public MotionGrid {
protected:
    void Place(const std::vector<std::string>& art, bool withPlayer = true)
    {
        BuildRoom(art);
        BuildGrid();
        m_enemy = Enemy();
        ASSERT_NE(m_enemy, nullptr);
        // The path functions work on the path held in this slot, so it has to exist before the
        // first request.
        gml::path_add(Slot(m_enemy, gml::kSlot_path));
        // Starting at 1 gives the later checks for speed 0 a meaning: a path request has to clear
        // it.
        Slot(m_enemy, gml::kSlot_speed) = 1;
        if (withPlayer) {
            ASSERT_NE(MakePlayer(), nullptr);
        }
    }
    const gml::GMLPath* Path() { return Slot(m_enemy, gml::kSlot_path).ToPath(); }
    // A path_index below 0 means that no path is being followed.
    bool Following() { return Slot(m_enemy, gml::kSlot_path_index) >= 0; }
    // The route starts at the enemy, runs through the centres of free cells and ends at the goal.
    void ExpectRoute(double goalX, double goalY)
    {
        const gml::GMLPath* path = Path();
        ASSERT_NE(path, nullptr);
        // Start, goal and at least one cell between them; with fewer points the loop below would
        // check nothing.
        ASSERT_GE(path->GetPointCount(), 3u);
        const auto& points = path->GetPoints();
        EXPECT_EQ(points.front().x, Real(m_enemy, gml::kSlot_x));
        EXPECT_EQ(points.front().y, Real(m_enemy, gml::kSlot_y));
        EXPECT_EQ(points.back().x, goalX);
        EXPECT_EQ(points.back().y, goalY);
        // The first and last points are exact positions and need not be cell centres, so they are
        // skipped. For the rest, x = 40 leaves 8, half a cell, and lies in column 2.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            EXPECT_EQ(std::fmod(points[i].x, kCell), kCell / 2) << "point " << i;
            EXPECT_EQ(std::fmod(points[i].y, kCell), kCell / 2) << "point " << i;
            EXPECT_EQ(Grid()->GetCell(int32_t(points[i].x) / kCell, int32_t(points[i].y) / kCell), 0)
                << "point " << i << " in a blocked cell";
        }
    }

    GMLObjectInstance* m_enemy = nullptr;
};

// The wall fills column 3 from row 1 to row 3, so the way from the enemy in column 1 to the player
// in column 6 leads through row 0 or row 4.
const std::vector<std::string> kRoundTheWallEnd = {
    ".........",
    ".@.3.....",
    "...3..P..",
    "...3.....",
    ".........",
};

TEST_F(EnemyPaths, ToThePlayerRoundAWallEnd)
{
    Place(kRoundTheWallEnd);
    // The goal is drawn up to 32 px either side of the player: 0 gives -32, and 16384, half the
    // range, gives -32 + 64 * 0.5 = 0.
    ScriptRandom({0, 16384}); // y - 32 first, then x + 0
    gml::scr_enemy_path_to_player(m_enemy, m_enemy);
    ExpectRoute(Centre(6), Centre(2) - 32);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 2);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), 0);
    EXPECT_TRUE(Following());
}

TEST_F(EnemyPaths, NearThePlayerFastDrawsFromTheWiderSquare)
{
    Place(kRoundTheWallEnd);
    // Here the reach is 64 px: 8192 is a quarter of the range, so y moves by -64 + 128 * 0.25 =
    // -32, the same goal as in the test above.
    ScriptRandom({8192, 16384}); // y - 64 + 32, then x + 0
    gml::scr_enemy_path_near_player_fast(m_enemy, m_enemy);
    ExpectRoute(Centre(6), Centre(2) - 32);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 4);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), 0);
}

TEST_F(EnemyPaths, ToTheTargetAtSpeed1)
{
    // No player is needed, because the goal comes from the enemy's own target slots.
    Place(kRoundTheWallEnd, false);
    Slot(m_enemy, gml::kSlot_target_x) = Centre(6);
    Slot(m_enemy, gml::kSlot_target_y) = Centre(3);
    gml::scr_enemy_path_to_target(m_enemy, m_enemy);
    ExpectRoute(Centre(6), Centre(3));
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 1);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), 0);
}

// The player shut in: no route to any goal round it.
const std::vector<std::string> kPlayerShutIn = {
    "@....333",
    ".....3P3",
    ".....333",
};

TEST_F(EnemyPaths, WithoutARouteTheChaseSnapsTheDirection)
{
    Place(kPlayerShutIn);
    // The direction goes to the nearest multiple of 10, with a half going up: 45 becomes 50 and
    // 44.9 becomes 40. 355 becomes 360, which is stored as 0.
    for (const auto& [before, after] : {std::pair{45.0, 50.0}, std::pair{44.9, 40.0}, std::pair{355.0, 0.0}}) {
        Slot(m_enemy, gml::kSlot_target_x) = Centre(1);
        Slot(m_enemy, gml::kSlot_target_y) = Centre(1);
        gml::scr_enemy_path_to_target(m_enemy, m_enemy);
        // A path must be running first, or its absence after the failed chase would prove nothing.
        ASSERT_TRUE(Following());
        // Set after the path has started, so that starting it cannot alter the value to be
        // snapped.
        Slot(m_enemy, gml::kSlot_direction) = before;
        // Two middle draws put the goal on the player itself, inside the ring of walls.
        ScriptRandom({16384, 16384});
        gml::scr_enemy_path_to_player(m_enemy, m_enemy);
        EXPECT_EQ(Real(m_enemy, gml::kSlot_direction), after) << before;
        EXPECT_FALSE(Following()) << "the old path ended";
    }
    Slot(m_enemy, gml::kSlot_direction) = 45;
    ScriptRandom({16384, 16384});
    gml::scr_enemy_path_near_player_fast(m_enemy, m_enemy);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_direction), 45) << "the fast chase does not snap";
}

TEST_F(EnemyPaths, WithoutAPlayerTheChasesChangeNothing)
{
    Place(kRoundTheWallEnd, false);
    Slot(m_enemy, gml::kSlot_target_x) = Centre(6);
    Slot(m_enemy, gml::kSlot_target_y) = Centre(3);
    gml::scr_enemy_path_to_target(m_enemy, m_enemy);
    // 45 is a value that a snap would turn into 50, so an unchanged direction shows that none took
    // place.
    Slot(m_enemy, gml::kSlot_direction) = 45;
    // No draws planned: a draw would fail the test.
    gml::scr_enemy_path_to_player(m_enemy, m_enemy);
    gml::scr_enemy_path_near_player_fast(m_enemy, m_enemy);
    EXPECT_TRUE(Following());
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 1);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_direction), 45);
}

TEST_F(EnemyPaths, TheTargetPathEndsTheOldOneFirst)
{
    Place(kPlayerShutIn, false);
    Slot(m_enemy, gml::kSlot_target_x) = Centre(1);
    Slot(m_enemy, gml::kSlot_target_y) = Centre(1);
    gml::scr_enemy_path_to_target(m_enemy, m_enemy);
    ASSERT_TRUE(Following());
    // Only x changes: the goal moves along row 1 from the open cell in column 1 to the walled-in
    // one in column 6.
    Slot(m_enemy, gml::kSlot_target_x) = Centre(6);
    gml::scr_enemy_path_to_target(m_enemy, m_enemy);
    EXPECT_FALSE(Following());
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 0);
    // Place set the speed to 1 and the first request cleared it; the failed one does not bring it
    // back.
    EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), 0) << "kept from the first path";
}

} // namespace motion_grid_paths_test
