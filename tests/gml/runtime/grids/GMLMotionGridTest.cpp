#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gml/runtime/grids/GMLMotionGrid.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/grids/GMLSearchQueue.h"
#include "gml/runtime/values/GMLVar.h"
#include "tests/gml/runtime/GMLByteStreams.h"

using namespace gml;
using gmltest::Bytes;

namespace {

constexpr int32_t kLeft = 40;
constexpr int32_t kTop = -24;
constexpr int32_t kCell = 16;

// A grid drawn in text: '#' blocked, '.' free, 'S' the start cell, 'G' the goal cell, and 'a', 'b', ... the cells
// of the expected route in order (the goal cell comes after the last letter).
struct Drawing {
    std::vector<std::string> rows;

    int32_t Columns() const { return int32_t(rows[0].size()); }
    int32_t Rows() const { return int32_t(rows.size()); }

    std::unique_ptr<GMLMotionGrid> MakeGrid() const
    {
        auto grid = std::make_unique<GMLMotionGrid>(kLeft, kTop, Columns(), Rows(), kCell, kCell);
        for (int32_t y = 0; y < Rows(); ++y)
            for (int32_t x = 0; x < Columns(); ++x)
                if (rows[y][x] == '#')
                    grid->SetCell(x, y, GMLMotionGrid::kBlocked);
        return grid;
    }
    // The room position of the centre of the cell that holds a mark.
    GMLPosition Centre(char mark) const
    {
        for (int32_t y = 0; y < Rows(); ++y)
            for (int32_t x = 0; x < Columns(); ++x)
                if (rows[y][x] == mark)
                    return {double(kLeft + x * kCell + kCell / 2), double(kTop + y * kCell + kCell / 2)};
        ADD_FAILURE() << "no " << mark << " in the drawing";
        return {};
    }
    // Start point, the route's cell centres, the goal cell's centre, goal point.
    std::vector<GMLPosition> ExpectedRoute() const
    {
        std::vector<GMLPosition> route{Centre('S')};
        for (char mark = 'a'; HasMark(mark); ++mark)
            route.push_back(Centre(mark));
        route.push_back(Centre('G'));
        route.push_back(Centre('G'));
        return route;
    }
    bool HasMark(char mark) const
    {
        for (const std::string& row : rows)
            if (row.find(mark) != std::string::npos)
                return true;
        return false;
    }
    // The path drawn over the grid, for failure messages.
    std::string Draw(const GMLPath& path) const
    {
        std::vector<std::string> out = rows;
        for (std::string& row : out)
            for (char& c : row)
                if (c >= 'a' && c <= 'z')
                    c = '.';
        char mark = 'a';
        const auto& points = path.GetPoints();
        for (size_t i = 1; i + 2 < points.size(); ++i) {
            int32_t x = (int32_t(points[i].x) - kLeft) / kCell;
            int32_t y = (int32_t(points[i].y) - kTop) / kCell;
            out[y][x] = mark++;
        }
        std::string text = "\n";
        for (const std::string& row : out)
            text += "  " + row + "\n";
        return text;
    }
};

std::vector<GMLPosition> PointsOf(const GMLPath& path)
{
    std::vector<GMLPosition> points;
    for (const GMLPathPoint& p : path.GetPoints())
        points.push_back({p.x, p.y});
    return points;
}

struct RouteCase {
    const char* name;
    Drawing drawing;
    bool found;
};

class GMLMotionGridRoute : public testing::TestWithParam<RouteCase> {};

} // namespace

TEST_P(GMLMotionGridRoute, FindsTheDrawnRoute)
{
    const RouteCase& c = GetParam();
    auto grid = c.drawing.MakeGrid();
    GMLPath path;
    path.AddPoint(1, 2); // a search clears what the path held
    GMLPosition start = c.drawing.Centre('S');
    GMLPosition goal = c.drawing.Centre('G');
    ASSERT_EQ(grid->FindPath(path, start.x, start.y, goal.x, goal.y), c.found);
    if (!c.found) {
        EXPECT_EQ(path.GetPointCount(), 0u) << "no route leaves the path empty";
        return;
    }
    EXPECT_EQ(PointsOf(path), c.drawing.ExpectedRoute()) << "found instead:" << c.drawing.Draw(path);
    EXPECT_GT(path.GetLength(), 0.0) << "lengths are computed";
}

// The searches on equal-cost choices pin the direction order (east first, then clockwise) and the heap's tie
// order: a different heap finds a different, equally short route.
INSTANTIATE_TEST_SUITE_P(Grids, GMLMotionGridRoute,
    testing::Values(
        RouteCase{"Corridor", {{"SabcG"}}, true},
        RouteCase{"DiagonalGapBetweenTwoBlockedCells", {{
            "S#",
            "#G"}}, true},
        RouteCase{"TieAroundAShortWallGoesOver", {{
            "..bc.",
            "Sa#.G",
            "....."}}, true},
        RouteCase{"TieAroundALongerWallGoesUnder", {{
            ".......",
            ".......",
            "Sa###.G",
            "..bcde.",
            "......."}}, true},
        RouteCase{"UTurn", {{
            "Ggfe.",
            "####d",
            "Sabc."}}, true},
        // Deliberate, as the game has it: each step costs the parent's priority, so the search prefers cells
        // near the goal and takes the 66-cost route under the wall over the 64-cost one along the top.
        RouteCase{"CostRuleHugsTheGoal", {{
            "Sa....",
            "..b.#.",
            "...c#G",
            "....d."}}, true},
        // An open cell is reached again more cheaply and its queued entry is replaced.
        RouteCase{"CheaperReopening", {{
            "GcbaS",
            "..##.",
            "....."}}, true},
        RouteCase{"GoalWalledOff", {{
            "S..",
            "###",
            "..G"}}, false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(GMLMotionGrid, GoalOnABlockedCellFindsNothing)
{
    // The drawing above cannot put G on a '#': block the goal cell by hand.
    Drawing drawing{{"S.G"}};
    auto grid = drawing.MakeGrid();
    grid->SetCell(2, 0, GMLMotionGrid::kBlocked);
    GMLPath path;
    GMLPosition start = drawing.Centre('S');
    GMLPosition goal = drawing.Centre('G');
    EXPECT_FALSE(grid->FindPath(path, start.x, start.y, goal.x, goal.y));
    EXPECT_EQ(path.GetPointCount(), 0u);
}

TEST(GMLMotionGrid, PointsBelongToTheCellUpAndLeftOfThem)
{
    // 4 x 3 cells of 16 at (kLeft, kTop). The start point is shifted half a cell up and left before it is placed.
    GMLMotionGrid grid(kLeft, kTop, 4, 3, kCell, kCell);
    const double cellX = kLeft + 1 * kCell; // top-left corner of cell (1, 1)
    const double cellY = kTop + 1 * kCell;
    struct Row {
        const char* what;
        double x, y;
        bool found;
        size_t points; // 2: same cell as the goal; 3: one cell centre between
    } rows[] = {
        {"half a cell right of and below the corner is in the cell", cellX + 8, cellY + 8, true, 2},
        {"just short of the next centre is still in the cell", cellX + 23.9, cellY + 23.9, true, 2},
        {"one pixel up and left is in the previous column and row", cellX + 7, cellY + 7, true, 3},
        {"less than half a cell right of the grid's left edge", kLeft + 7.5, cellY + 8, false, 0},
        {"less than half a cell below the top edge", cellX + 8, kTop + 7.5, false, 0},
        {"beyond the right edge", kLeft + 4 * kCell + 8, cellY + 8, false, 0},
        {"beyond the bottom edge", cellX + 8, kTop + 3 * kCell + 8, false, 0},
    };
    for (const Row& row : rows) {
        GMLPath path;
        EXPECT_EQ(grid.FindPath(path, row.x, row.y, cellX + 8, cellY + 8), row.found) << row.what;
        EXPECT_EQ(path.GetPointCount(), row.points) << row.what;
    }
    // Same cell: the start point, then the goal point, nothing between.
    GMLPath path;
    ASSERT_TRUE(grid.FindPath(path, cellX + 9, cellY + 10, cellX + 20, cellY + 21));
    EXPECT_EQ(PointsOf(path), (std::vector<GMLPosition>{{cellX + 9, cellY + 10}, {cellX + 20, cellY + 21}}));
}

TEST(GMLMotionGrid, GoalHasNoLowerBound)
{
    // A goal less than a cell left of the grid truncates into column 0; only the start is bounded below.
    GMLMotionGrid grid(0, 0, 3, 1, kCell, kCell);
    GMLPath path;
    ASSERT_TRUE(grid.FindPath(path, 2 * kCell + 8, 8, -4, 8));
    EXPECT_EQ(PointsOf(path), (std::vector<GMLPosition>{{40, 8}, {24, 8}, {8, 8}, {-4, 8}}));
    EXPECT_FALSE(grid.FindPath(path, 8, 8, 8, 3 * kCell)) << "a goal below the grid is refused";
}

TEST(GMLMotionGrid, CellIndexTruncatesTowardZero)
{
    GMLMotionGrid grid(100, 100, 4, 3, 10, 20); // relative coordinates: the grid's corner is (0, 0)
    struct Row {
        double x, y;
        int32_t index;
    } rows[] = {
        {0, 0, 0}, {9.9, 19.9, 0}, {10, 0, 1}, {39.9, 0, 3}, {0, 20, 4}, {35, 59, 11},
        {40, 0, -1}, {0, 60, -1},   // at the right or bottom edge: outside
        {-5, -5, 0},               // small negatives truncate to 0: not rejected here
        {-15, 20, 3},              // a larger one reaches into the previous row
    };
    for (const Row& row : rows)
        EXPECT_EQ(grid.CellIndex(row.x, row.y), row.index) << row.x << ", " << row.y;
}

TEST(GMLMotionGrid, ALongCorridorKeepsItsSumsInRange)
{
    // The priorities sum the estimate at every step and pass the int32 range long before this corridor's end;
    // they wrap as 32-bit sums instead of overflowing (the sanitizer build checks).
    constexpr int32_t kLength = 40000;
    GMLMotionGrid grid(0, 0, kLength, 1, 2, 2);
    GMLPath path;
    EXPECT_TRUE(grid.FindPath(path, 1, 1, 2 * kLength - 1, 1));
    EXPECT_EQ(path.GetPointCount(), size_t(kLength + 1));
}

TEST(GMLSearchQueue, TiesFollowTheHeapOrder)
{
    // Pushed in this order, nodes of equal priority come out by the heap's moves, not first in first out.
    GMLSearchQueue queue;
    int32_t priorities[] = {5, 7, 7, 7, 3, 7, 7};
    for (int32_t i = 0; i < 7; ++i)
        queue.Push({i, 0, 0, priorities[i]});
    std::vector<int32_t> order;
    while (!queue.Empty())
        order.push_back(queue.Pop().x);
    // Worked by hand, and what the standard library's push_heap and pop_heap give: 4 (3), 0 (5), then the 7s as
    // the hole takes the right child on ties.
    EXPECT_EQ(order, (std::vector<int32_t>{4, 0, 2, 5, 6, 1, 3}));
}

TEST(GMLMotionGrid, CopyAndSavedForm)
{
    GMLMotionGrid grid(-3, 5, 3, 2, 8, 4);
    grid.SetCell(1, 0, 1);
    grid.SetCell(2, 1, 7);

    GMLMotionGrid copy(0, 0, 1, 1, 1, 1);
    copy.Copy(grid);
    grid.SetCell(0, 0, 1);
    EXPECT_EQ(copy.GetCell(0, 0), 0) << "the copy has its own cells";
    EXPECT_EQ(copy.GetCell(2, 1), 7);

    GMLSaveWriter writer;
    copy.Serialise(writer);
    Bytes expected;
    expected.i32(-3).i32(5).i32(3).i32(2).i32(8).i32(4).u8(0).u8(1).u8(0).u8(0).u8(0).u8(7);
    EXPECT_EQ(writer.GetBytes(), expected.data);

    GMLMotionGrid back(0, 0, 1, 1, 1, 1);
    GMLSaveReader reader(writer.GetBytes());
    ASSERT_TRUE(back.Deserialise(reader));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    GMLSaveWriter again;
    back.Serialise(again);
    EXPECT_EQ(again.GetBytes(), writer.GetBytes()) << "a grid read back writes the same bytes";

    back.Clear();
    GMLPath path;
    EXPECT_FALSE(back.FindPath(path, 0, 0, 0, 0)) << "a cleared grid has no cells to search";
    GMLSaveWriter cleared;
    back.Serialise(cleared);
    EXPECT_EQ(cleared.GetBytes(), Bytes().i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).data);
    GMLSaveReader clearedReader(cleared.GetBytes());
    ASSERT_TRUE(copy.Deserialise(clearedReader)) << "a cleared grid reads back";
    EXPECT_EQ(copy.GetHCells(), 0);
    EXPECT_EQ(copy.GetCells(), nullptr);
}

TEST(GMLMotionGrid, ReadingRejectsGridsThatCouldNotBeMade)
{
    struct Row {
        const char* what;
        Bytes bytes;
    };
    auto header = [](int32_t h, int32_t v, int32_t w, int32_t ht) {
        Bytes b;
        b.i32(0).i32(0).i32(h).i32(v).i32(w).i32(ht);
        return b;
    };
    Row rows[] = {
        {"cut inside the fields", header(2, 1, 8, 8).cut(2)},
        {"cut inside the cells", header(2, 1, 8, 8).u8(0)},
        {"no columns", header(0, 1, 8, 8)},
        {"negative rows", header(2, -1, 8, 8).u8(0).u8(0)},
        {"zero cell width", header(1, 1, 0, 8).u8(0)},
        {"negative cell height", header(1, 1, 8, -8).u8(0)},
        {"more cells than the stream holds", header(65536, 65536, 1, 1).u8(0)},
        {"extent beyond int32", header(2, 1, INT32_MAX, 8).u8(0).u8(0)},
    };
    for (const Row& row : rows) {
        GMLMotionGrid grid(7, 7, 1, 1, 4, 4);
        grid.SetCell(0, 0, 1);
        GMLSaveReader reader(row.bytes.data);
        EXPECT_FALSE(grid.Deserialise(reader)) << row.what;
        EXPECT_TRUE(reader.Failed()) << row.what;
        EXPECT_EQ(grid.GetLeft(), 7) << row.what << ": a failed read leaves the grid as it was";
        EXPECT_EQ(grid.GetHCells(), 1) << row.what;
        EXPECT_EQ(grid.GetCell(0, 0), 1) << row.what;
    }
}

TEST(GMLMotionGrid, ValuesCopyAndFreeTheirRecords)
{
    auto* grid = new GMLMotionGrid(0, 0, 2, 2, 4, 4);
    grid->SetCell(1, 1, 1);
    GMLVar a(grid);
    GMLVar b;
    b = a;
    ASSERT_NE(b.ToMotionGrid(), nullptr);
    EXPECT_NE(b.ToMotionGrid(), grid) << "assignment copies the grid";
    EXPECT_EQ(b.ToMotionGrid()->GetCell(1, 1), 1);

    auto* path = new GMLPath();
    path->AddPoint(3, 4);
    path->AddPoint(0, 0);
    path->UpdateLengths();
    GMLVar p(path);
    GMLVar q;
    q = p;
    ASSERT_NE(q.ToPath(), nullptr);
    EXPECT_NE(q.ToPath(), path);
    EXPECT_EQ(q.ToPath()->GetLength(), 5.0);
    EXPECT_EQ(q.ToPath()->PositionAt(1.0), (GMLPosition{3, 4}));
    // The values free their records at the end of the test; the sanitizer build checks nothing leaks.
}
