#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/grids/GMLMotionGrid.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLMotionGrid;
using gml::GMLVarHandle;
using kit::FixtureWorld;

// Walls with a solid 21 x 21 mask (box 0..20, origin at the top left), a child wall object, and a decor object
// with no collision body; one empty room.
FixtureWorld WallWorld()
{
    FixtureWorld world;
    world.AddSprite({spr_1, "spr_kit_wall", 21, 21}).SolidMask(spr_1, 21, 21);
    world.Object(obj_wall, -1, 0, spr_1, spr_1);
    world.LastObject().collides = 1;
    world.Object(obj_wall_3, obj_wall, 0, spr_1, spr_1);
    world.LastObject().collides = 1;
    world.Object(obj_enemy_parent, -1, 0, spr_1);
    world.Room(rm_1, 320, 180);
    return world;
}

// The grid's cells as rows of '.' (free) and '#' (blocked).
std::vector<std::string> Art(const GMLMotionGrid& grid)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < grid.GetVCells(); ++y) {
        std::string row;
        for (int32_t x = 0; x < grid.GetHCells(); ++x)
            row.push_back(grid.GetCell(x, y) == GMLMotionGrid::kBlocked ? '#' : '.');
        rows.push_back(row);
    }
    return rows;
}

class MotionGridsKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(WallWorld());
        // The enemy objects stand in as plain actors here: without the enemy family's events.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_enemy_parent, kind);
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        // The twins 28 and 30 have events of their own.
        for (int32_t twin : {obj_enemy_28, obj_enemy_30}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(twin, kind);
            Without(twin, gml::eGMLEvent_Alarm, 0);
            Without(twin, gml::eGMLEvent_Other, 7);
        }
        Frame();
    }
    static GMLVarHandle Grid(int32_t left, int32_t top, int32_t hcells, int32_t vcells)
    {
        GMLVarHandle grid;
        gml::mp_grid_create(grid, left, top, hcells, vcells, 16, 16);
        return grid;
    }
};

// Each row: a grid of 16-pixel cells and one wall; the cells its body overlaps, and only those, are marked. Cell
// edges count as overlap, and the walk over the cells skips what lies outside the grid.
struct MarkRow {
    const char* name;
    int32_t left, top, hcells, vcells;
    double wallX, wallY;
    std::vector<std::string> expected;
};

class MarkInstanceTest : public MotionGridsKitTest, public testing::WithParamInterface<MarkRow> {};

TEST_P(MarkInstanceTest, MarksTheCellsTheBodyOverlaps)
{
    const MarkRow& row = GetParam();
    gml::InstanceRecord* wall = Create(obj_wall, row.wallX, row.wallY);
    ASSERT_NE(wall, nullptr);
    GMLVarHandle grid = Grid(row.left, row.top, row.hcells, row.vcells);
    gml::mp_grid_mark_instance(grid.ToMotionGrid(), wall->instance);
    EXPECT_EQ(Art(*grid.ToMotionGrid()), row.expected);
}

const MarkRow kMarkRows[] = {
    {"BoxFrom20To40", 0, 0, 5, 5, 20, 20, {".....", ".##..", ".##..", ".....", "....."}},
    {"ACellEdgeOnTheBoxCounts", 4, 4, 5, 5, 20, 20, {"###..", "###..", "###..", ".....", "....."}},
    {"PartlyLeftOfTheGrid", 0, 0, 5, 5, -10, 20, {".....", "#....", "#....", ".....", "....."}},
    {"PartlyPastTheRightAndBottomEdges", 0, 0, 2, 2, 20, 20, {"..", ".#"}},
    {"WhollyOutsideTheGrid", 0, 0, 3, 3, 200, 200, {"...", "...", "..."}},
};
INSTANTIATE_TEST_SUITE_P(Walls, MarkInstanceTest, testing::ValuesIn(kMarkRows),
                         [](const testing::TestParamInfo<MarkRow>& info) { return std::string(info.param.name); });

TEST_F(MotionGridsKitTest, AddInstancesMarksWhatTheValueNames)
{
    gml::InstanceRecord* wall = Create(obj_wall, 0, 0);
    gml::InstanceRecord* child = Create(obj_wall_3, 64, 0);
    Create(obj_enemy_parent, 32, 32); // no collision body: marks nothing
    ASSERT_NE(child, nullptr);

    GMLVarHandle grid = Grid(0, 0, 6, 1);
    gml::mp_grid_add_instances(grid.ToMotionGrid(), GMLVarHandle(gml::GetGMLObject(obj_enemy_parent)), 0);
    gml::mp_grid_add_instances(grid.ToMotionGrid(), GMLVarHandle(double(child->id)), 0);
    gml::mp_grid_add_instances(grid.ToMotionGrid(), GMLVarHandle(u"walls"), 0);
    EXPECT_EQ(Art(*grid.ToMotionGrid()), (std::vector<std::string>{"......"}))
        << "an object without bodies, a real and a text mark nothing";

    gml::mp_grid_add_instances(grid.ToMotionGrid(), GMLVarHandle(child->id), 0);
    // The box 64..84 touches cell 3 at its right edge, x = 64.
    EXPECT_EQ(Art(*grid.ToMotionGrid()), (std::vector<std::string>{"...###"})) << "an instance id";
    gml::mp_grid_add_instances(grid.ToMotionGrid(), GMLVarHandle(wall->instance), 0);
    EXPECT_EQ(Art(*grid.ToMotionGrid()), (std::vector<std::string>{"##.###"})) << "an instance value";

    GMLVarHandle fresh = Grid(0, 0, 6, 1);
    gml::mp_grid_add_instances(fresh.ToMotionGrid(), GMLVarHandle(gml::GetGMLObject(obj_wall)), 0);
    EXPECT_EQ(Art(*fresh.ToMotionGrid()), (std::vector<std::string>{"##.###"})) << "the child's instance is a wall";
}

TEST_F(MotionGridsKitTest, AnObjectWithoutInstancesChangesNothing)
{
    GMLVarHandle grid = Grid(0, 0, 3, 3);
    grid.ToMotionGrid()->SetCell(1, 1, GMLMotionGrid::kBlocked);
    gml::mp_grid_add_instances(grid.ToMotionGrid(), GMLVarHandle(gml::GetGMLObject(obj_wall)), 1);
    EXPECT_EQ(Art(*grid.ToMotionGrid()), (std::vector<std::string>{"...", ".#.", "..."}));
}

// Marking only sets: a wall that moves away leaves its old cells blocked.
TEST_F(MotionGridsKitTest, MarkedCellsStayMarked)
{
    gml::InstanceRecord* wall = Create(obj_wall, 0, 0);
    GMLVarHandle grid = Grid(0, 0, 6, 1);
    gml::mp_grid_mark_instance(grid.ToMotionGrid(), wall->instance);
    EXPECT_EQ(Art(*grid.ToMotionGrid()), (std::vector<std::string>{"##...."}));
    Var(wall, gml::kSlot_x) = 64.0;
    gml::mp_grid_mark_instance(grid.ToMotionGrid(), wall->instance);
    EXPECT_EQ(Art(*grid.ToMotionGrid()), (std::vector<std::string>{"##.###"}));
}

TEST_F(MotionGridsKitTest, PathStartAndEndWriteThePathVariables)
{
    gml::InstanceRecord* walker = Create(obj_enemy_parent, 0, 0);
    GMLVarHandle self(walker->instance);
    GMLVarHandle& index = Var(walker, gml::kSlot_path_index);
    GMLVarHandle& speed = Var(walker, gml::kSlot_path_speed);
    GMLVarHandle& position = Var(walker, gml::kSlot_path_position);

    // path_end on an instance that follows no path still writes all three: ints 0 into the fresh variables.
    gml::path_end(self);
    EXPECT_EQ(index.GetType(), gml::eGMLVarType_Path);
    EXPECT_EQ(index.ToPath(), nullptr);
    EXPECT_EQ(speed.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(speed.ToInt(), 0);
    EXPECT_EQ(position.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(position.ToInt(), 0);
    // A real variable keeps its kind under an int, as every GML assignment does.
    speed = 7.0;
    position = 0.5;
    gml::path_end(self);
    EXPECT_EQ(speed.ToReal(), 0.0);
    EXPECT_EQ(position.ToReal(), 0.0);

    GMLVarHandle path;
    gml::path_add(path);
    path.ToPath()->AddPoint(40.0, 0.0);
    path.ToPath()->AddPoint(0.0, 0.0);
    path.ToPath()->UpdateLengths();
    position = 0.75;
    gml::path_start(self, self, path, 10.0);
    ASSERT_NE(index.ToPath(), nullptr);
    EXPECT_EQ(index.ToPath()->GetLength(), 40.0);
    EXPECT_EQ(speed.ToReal(), 10.0);
    EXPECT_EQ(position.ToReal(), 0.0);

    // The host's step walks it: a quarter of the path per step.
    Frame();
    EXPECT_EQ(walker->x, 10.0);
    EXPECT_EQ(position.ToReal(), 0.25);

    gml::path_end(self);
    EXPECT_EQ(index.ToPath(), nullptr);
    Frame();
    EXPECT_EQ(walker->x, 10.0) << "no path, no walk";
}

TEST_F(MotionGridsKitTest, PathCallsOnNoInstanceDoNothing)
{
    GMLVarHandle path;
    gml::path_add(path);
    gml::path_start(GMLVarHandle(), GMLVarHandle(), path, 1.0);
    gml::path_end(GMLVarHandle(-4));
}

} // namespace
