/*
 * Checks motion grids and paths through the mp_grid and path built-ins. The fixture makes both
 * kinds of value through out-parameters, blocks cells from a text drawing and reads a route back
 * as plain point pairs. mp_grid_path answers false when there is no way and leaves the path
 * without points, so two of the tests fill a path first to see it emptied. Grids of impossible
 * shape and null arguments take the same route to a false answer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/grids/GMLMotionGrid.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "tests/gml/runtime/GMLTestSupport.h"

namespace {

using gml::GMLMotionGrid;
using gml::GMLPath;
using gml::GMLVarHandle;

class MotionGridsTest : public gmltest::GMLValueTest {
protected:
    static GMLVarHandle Grid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cw, int32_t ch)
    {
        GMLVarHandle grid;
        gml::mp_grid_create(grid, left, top, hcells, vcells, cw, ch);
        return grid;
    }
    static GMLVarHandle NewPath()
    {
        GMLVarHandle path;
        gml::path_add(path);
        return path;
    }
    // Blocks the cells drawn as '#', row by row from the top.
    static void Draw(GMLMotionGrid& grid, const std::vector<std::string>& rows)
    {
        // The row index is y and the character index is x, while SetCell takes x first. Other
        // characters do not free a cell, so a drawing only adds walls.
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#')
                    grid.SetCell(int32_t(x), int32_t(y), GMLMotionGrid::kBlocked);
    }
    static std::vector<std::pair<double, double>> Points(const GMLPath& path)
    {
        std::vector<std::pair<double, double>> points;
        for (const gml::GMLPathPoint& point : path.GetPoints())
            points.emplace_back(point.x, point.y);
        return points;
    }
};

TEST_F(MotionGridsTest, CreateMakesAGridValueWithEveryCellFree)
{
    GMLVarHandle value = Grid(-32, 16, 5, 3, 16, 8);
    ASSERT_EQ(value.GetType(), gml::eGMLVarType_MotionGrid);
    const GMLMotionGrid* grid = value.ToMotionGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ((std::vector<int32_t>{grid->GetLeft(), grid->GetTop(), grid->GetHCells(), grid->GetVCells(),
                                    grid->GetCellWidth(), grid->GetCellHeight()}),
              (std::vector<int32_t>{-32, 16, 5, 3, 16, 8}));
    // 5 columns x 3 rows = 15 cells, one byte each, where 0 means free.
    EXPECT_EQ(std::vector<uint8_t>(grid->GetCells(), grid->GetCells() + 15), std::vector<uint8_t>(15, 0));
    EXPECT_TRUE(messages.empty());
}

// Shapes that cannot make a grid: nothing is allocated from them, the grid is the empty one (every field 0, as a
// cleared grid saves and reads back) and its paths fail.
struct ShapeRow {
    const char* name;
    int32_t hcells, vcells, cellWidth, cellHeight;
};

class UnmadeGridTest : public MotionGridsTest, public testing::WithParamInterface<ShapeRow> {};

TEST_P(UnmadeGridTest, GivesAnEmptyGridWithAWarning)
{
    const ShapeRow& row = GetParam();
    GMLVarHandle value = Grid(0, 0, row.hcells, row.vcells, row.cellWidth, row.cellHeight);
    // A refused shape still gives a grid value, not undefined, so callers get a non-null pointer
    // to a grid without cells.
    GMLMotionGrid* grid = value.ToMotionGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetHCells(), 0);
    EXPECT_EQ(grid->GetVCells(), 0);
    EXPECT_EQ(grid->GetCellWidth(), 0);
    GMLVarHandle path = NewPath();
    EXPECT_FALSE(gml::mp_grid_path(grid, path.ToPath(), 8.0, 8.0, 8.0, 8.0));
    // The one message comes from making the grid; the failed path search adds none of its own.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, 1) << messages[0].second;

    // The empty grid goes through a save and back.
    gml::GMLSaveWriter out;
    value->Serialise(out);
    gml::GMLSaveReader in(out.GetBytes());
    GMLVarHandle read;
    read->Deserialise(in);
    EXPECT_FALSE(in.Failed());
}

// Each row breaks a different check. 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so the
// cell count needs a wider type. -65536 x -65536 gives the same positive product, so testing the
// product's sign is not enough and each count must be tested. Two columns of INT32_MAX reach
// 4294967294, past what an int32 coordinate can hold, although there are only four cells.
const ShapeRow kUnmadeShapes[] = {
    {"NegativeColumns", -1, 10, 16, 16},
    {"NegativeRows", 10, -5, 16, 16},
    {"NoColumns", 0, 10, 16, 16},
    {"MoreCellsThanAnInt32Counts", 65536, 65536, 1, 1},
    {"BothCountsNegativeWithAPositiveProduct", -65536, -65536, 16, 16},
    {"ZeroCellWidth", 4, 4, 0, 16},
    {"NegativeCellHeight", 4, 4, 16, -16},
    {"WiderThanAnInt32Reaches", 2, 2, INT32_MAX, 16},
};
INSTANTIATE_TEST_SUITE_P(Shapes, UnmadeGridTest, testing::ValuesIn(kUnmadeShapes),
                         [](const testing::TestParamInfo<ShapeRow>& info) { return std::string(info.param.name); });

// A wall down the middle with one gap in its third row: the only four-step route dips through the gap, and the
// path reads start point, the centres of the cells after the start cell up to the goal cell, goal point.
TEST_F(MotionGridsTest, APathGoesAroundAWall)
{
    GMLVarHandle value = Grid(0, 0, 5, 5, 16, 16);
    GMLMotionGrid& grid = *value.ToMotionGrid();
    Draw(grid, {"..#..",
                "..#..",
                ".....",
                "..#..",
                "..#.."});
    GMLVarHandle path = NewPath();
    // With cells of 16, x = 8 lies in column 0 and x = 72 in column 4 (72 / 16 = 4.5), both in row
    // 0.
    ASSERT_TRUE(gml::mp_grid_path(&grid, path.ToPath(), 8.0, 8.0, 72.0, 8.0));
    // The route visits cells (1,1), (2,2), (3,1) and (4,0). The goal point is added after the goal
    // cell's centre, so (72, 8) appears twice here, as the goal is that centre.
    EXPECT_EQ(Points(*path.ToPath()), (std::vector<std::pair<double, double>>{
                                          {8, 8}, {24, 24}, {40, 40}, {56, 24}, {72, 8}, {72, 8}}));
    // Four diagonal steps of sqrt(512), about 22.63 each; the doubled last point adds a length of
    // 0.
    EXPECT_DOUBLE_EQ(gml::path_get_length(path.ToPath()), 4 * std::sqrt(16.0 * 16.0 * 2));

    // Walled off completely: no way, and the earlier route is gone.
    grid.SetCell(2, 2, GMLMotionGrid::kBlocked);
    EXPECT_FALSE(gml::mp_grid_path(&grid, path.ToPath(), 8.0, 8.0, 72.0, 8.0));
    EXPECT_EQ(path.ToPath()->GetPointCount(), 0u);
}

struct EndPointRow {
    const char* name;
    double xs, ys, xg, yg;
};

class OutsideTheGridTest : public MotionGridsTest, public testing::WithParamInterface<EndPointRow> {};

TEST_P(OutsideTheGridTest, FailsAndLeavesThePathEmpty)
{
    GMLVarHandle value = Grid(32, 32, 4, 4, 16, 16);
    GMLVarHandle path = NewPath();
    // Fills the path first, so the count of 0 below shows that a failed search clears an old
    // route.
    ASSERT_TRUE(gml::mp_grid_path(value.ToMotionGrid(), path.ToPath(), 40, 40, 72, 72)) << "a way inside";
    const EndPointRow& row = GetParam();
    EXPECT_FALSE(gml::mp_grid_path(value.ToMotionGrid(), path.ToPath(), row.xs, row.ys, row.xg, row.yg));
    EXPECT_EQ(path.ToPath()->GetPointCount(), 0u);
}

// The grid covers 32 up to 32 + 4 x 16 = 96 on both axes. Each row puts one coordinate outside
// that range and keeps the other three inside.
const EndPointRow kOutside[] = {
    {"StartLeftOfTheGrid", 20, 40, 72, 72},
    {"StartAboveTheGrid", 40, 0, 72, 72},
    {"StartRightOfTheGrid", 200, 40, 72, 72},
    {"GoalBelowTheGrid", 40, 40, 72, 200},
    {"GoalRightOfTheGrid", 40, 40, 200, 72},
};
INSTANTIATE_TEST_SUITE_P(EndPoints, OutsideTheGridTest, testing::ValuesIn(kOutside),
                         [](const testing::TestParamInfo<EndPointRow>& info) { return std::string(info.param.name); });

TEST_F(MotionGridsTest, NullGridsAndPathsDoNothing)
{
    GMLVarHandle value = Grid(0, 0, 2, 2, 16, 16);
    GMLVarHandle path = NewPath();
    // Both points lie in free cells of the 2 x 2 grid, so the null argument is the sole reason to
    // fail.
    EXPECT_FALSE(gml::mp_grid_path(nullptr, path.ToPath(), 8, 8, 24, 8));
    EXPECT_FALSE(gml::mp_grid_path(value.ToMotionGrid(), nullptr, 8, 8, 24, 8));
    EXPECT_EQ(gml::path_get_length(nullptr), 0.0);
    // These two calls give nothing to compare; the test passes if they return.
    gml::mp_grid_add_instances(nullptr, GMLVarHandle(3), 0);
    gml::mp_grid_mark_instance(nullptr, nullptr);
}

TEST_F(MotionGridsTest, PathAddMakesAnEmptyPathValue)
{
    GMLVarHandle path = NewPath();
    ASSERT_EQ(path.GetType(), gml::eGMLVarType_Path);
    ASSERT_NE(path.ToPath(), nullptr);
    EXPECT_EQ(path.ToPath()->GetPointCount(), 0u);
    EXPECT_EQ(gml::path_get_length(path.ToPath()), 0.0);
}

} // namespace
