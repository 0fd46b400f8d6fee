/*
 * Checks three pieces of plane geometry: where two segments cross, where a segment crosses the
 * edges of view 0, and which point of a segment lies nearest to a given point. The first two give
 * an int result and write the crossing into an array passed in, so their tests hand over an array
 * already marked with -1 and look at both. The view tests also depend on the global view arrays,
 * which their fixture fills before the test body runs.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "gml/builtins/world/GMLGeometry.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/gml/runtime/GMLTestSupport.h"

namespace {

using gml::GMLVarHandle;

// An array holding (-1, -1), to tell a written crossing from an untouched one.
GMLVarHandle Untouched()
{
    // No row expects a crossing with a negative coordinate, so -1 cannot be mistaken for a real
    // one.
    GMLVarHandle out(gml::eGMLVarType_Array);
    out.Index(0) = -1.0;
    out.Index(1) = -1.0;
    return out;
}

// The first segment runs from (x1, y1) to (x2, y2), the second from (x3, y3) to (x4, y4). With
// meets 0 the px and py of the row are ignored and the array must still hold -1, -1.
struct SegmentRow {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int32_t meets;
    double px, py; // the crossing when they meet
};

std::ostream& operator<<(std::ostream& out, const SegmentRow& row) { return out << row.name; }

class SegmentIntersectionTest : public gmltest::GMLValueTest, public testing::WithParamInterface<SegmentRow> {};

TEST_P(SegmentIntersectionTest, GivesTheCrossingWithinTheTolerance)
{
    const SegmentRow& row = GetParam();
    GMLVarHandle out = Untouched();
    GMLVarHandle result;
    gml::segment_intersection(result, row.x1, row.y1, row.x2, row.y2, row.x3, row.y3, row.x4, row.y4, out);
    // The kind is checked apart from the value, so a real 1.0 would fail here.
    EXPECT_EQ(result.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(result.ToInt(), row.meets);
    // The crossing comes out of a division: to within rounding.
    EXPECT_NEAR(out.Index(0).ToReal(), row.meets ? row.px : -1.0, 1e-12);
    EXPECT_NEAR(out.Index(1).ToReal(), row.meets ? row.py : -1.0, 1e-12);
}

// In the third row the second segment stands 5e-9 past the end of the first and still counts; at
// 1e-6 it no longer does. The crossing is then given at 10 + 5e-9, not pulled back to 10, and the
// test's 1e-12 margin is fine enough to tell the two apart. In the last row the lines would meet
// at (2.5, 2.5), beyond the ends of both segments.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentIntersectionTest,
    testing::Values(SegmentRow{"Crossing", 0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},
                    SegmentRow{"TouchingEnds", 0, 0, 10, 0, 10, 0, 10, 10, 1, 10, 0},
                    SegmentRow{"MissingByLessThanTheTolerance", 0, 0, 10, 0, 10 + 5e-9, -5, 10 + 5e-9, 5, 1,
                               10 + 5e-9, 0},
                    SegmentRow{"MissingByMoreThanTheTolerance", 0, 0, 10, 0, 10 + 1e-6, -5, 10 + 1e-6, 5, 0, 0, 0},
                    SegmentRow{"ParallelAndOverlapping", 0, 0, 10, 0, 5, 0, 15, 0, 0, 0, 0},
                    SegmentRow{"ParallelApart", 0, 0, 10, 0, 0, 1, 10, 1, 0, 0, 0},
                    SegmentRow{"LinesCrossOutsideTheSegments", 0, 0, 1, 1, 5, 0, 4, 1, 0, 0, 0}),
    [](const testing::TestParamInfo<SegmentRow>& info) { return info.param.name; });

class GeometryTest : public gmltest::GMLValueTest {};

// The array starts with no elements, so the call itself has to make indices 0 and 1. The diagonals
// of a 4 by 4 square cross at (2, 2).
TEST_F(GeometryTest, SegmentIntersectionGrowsAShorterArray)
{
    GMLVarHandle out(gml::eGMLVarType_Array);
    GMLVarHandle result;
    gml::segment_intersection(result, 0, 0, 4, 4, 0, 4, 4, 0, out);
    EXPECT_EQ(result.ToInt(), 1);
    EXPECT_EQ(out.Index(0).ToReal(), 2.0);
    EXPECT_EQ(out.Index(1).ToReal(), 2.0);
}

// View 0 covers x 100..300 and y 50..150; its centre is (200, 100).
struct EdgeRow {
    const char* name;
    double x1, y1, x2, y2;
    int32_t counted;
    double outX, outY; // -1, -1: untouched
};

std::ostream& operator<<(std::ostream& out, const EdgeRow& row) { return out << row.name; }

class ViewEdgeTest : public gmltest::GMLValueTest, public testing::WithParamInterface<EdgeRow> {
protected:
    // The view arrays are globals that keep their elements: they are filled before the pools' use is counted.
    void SetUp() override
    {
        // The pools come first because the array elements written below need them.
        gml::CreatePools();
        gml::view_xview.Index(0) = 100;
        gml::view_yview.Index(0) = 50;
        gml::view_wview.Index(0) = 200;
        gml::view_hview.Index(0) = 100;
        // The base set-up has to stay last: elements made after it would be counted as cells the
        // test took and did not give back.
        GMLValueTest::SetUp();
    }
};

TEST_P(ViewEdgeTest, CountsTheFirstEdgeThatCountsAndLeavesEveryCrossingInOut)
{
    const EdgeRow& row = GetParam();
    GMLVarHandle out = Untouched();
    GMLVarHandle result;
    gml::view_edge_intersection(result, row.x1, row.y1, row.x2, row.y2, out);
    EXPECT_EQ(result.ToInt(), row.counted);
    EXPECT_EQ(out.Index(0).ToReal(), row.outX);
    EXPECT_EQ(out.Index(1).ToReal(), row.outY);
}

// A crossing counts when the segment leaves the view, not when it enters. From (200, 0) to (200,
// 200) it enters at (200, 50), which does not count, and leaves at (200, 150), which does and is
// what out holds at the end. The row inside the view ends at (210, 110), short of all four edges,
// so out keeps its -1, -1.
INSTANTIATE_TEST_SUITE_P(
    Edges, ViewEdgeTest,
    testing::Values(EdgeRow{"ToAPointLeftOfTheView", 200, 100, 0, 100, 1, 100, 100},
                    EdgeRow{"ToAPointAboveTheView", 200, 100, 200, 0, 1, 200, 50},
                    EdgeRow{"ToAPointRightOfTheView", 200, 100, 400, 100, 1, 300, 100},
                    EdgeRow{"ToAPointBelowTheView", 200, 100, 200, 300, 1, 200, 150},
                    // From above the top edge its crossing does not count, but stays in out.
                    EdgeRow{"DownIntoTheViewThroughTheTop", 200, 0, 200, 100, 0, 200, 50},
                    EdgeRow{"LeftIntoTheViewThroughTheRight", 400, 100, 200, 100, 0, 300, 100},
                    EdgeRow{"ThroughTheTopAndOutAtTheBottom", 200, 0, 200, 200, 1, 200, 150},
                    EdgeRow{"InsideTheView", 200, 100, 210, 110, 0, -1, -1}),
    [](const testing::TestParamInfo<EdgeRow>& info) { return info.param.name; });

struct ClosestRow {
    const char* name;
    double ax, ay, bx, by, px, py;
    gml::GMLPoint expected;
};

std::ostream& operator<<(std::ostream& out, const ClosestRow& row) { return out << row.name; }

// Only plain numbers and points are used here, so the fixture does without the value runtime's
// pools.
class ClosestPointTest : public testing::TestWithParam<ClosestRow> {};

TEST_P(ClosestPointTest, ClampsToTheEnds)
{
    const ClosestRow& row = GetParam();
    EXPECT_EQ(gml::closest_point_on_segment(row.ax, row.ay, row.bx, row.by, row.px, row.py), row.expected);
}

// The point (4, 3) falls at 4 / 10 = 0.4 of the way along the segment, which gives (4, 0). For x =
// -4 the position would be -0.4 and for x = 14 it would be 1.4, so the nearest points are the
// ends.
INSTANTIATE_TEST_SUITE_P(
    Points, ClosestPointTest,
    testing::Values(ClosestRow{"BesideTheMiddle", 0, 0, 10, 0, 4, 3, {4, 0}},
                    ClosestRow{"BeforeTheStart", 0, 0, 10, 0, -4, 3, {0, 0}},
                    ClosestRow{"PastTheEnd", 0, 0, 10, 0, 14, -3, {10, 0}},
                    ClosestRow{"OnTheEnd", 0, 0, 10, 0, 10, 5, {10, 0}},
                    // Mended: a segment of no length has no direction; its point is the nearest, not NaN.
                    ClosestRow{"ASegmentOfNoLength", 3, 3, 3, 3, 9, 9, {3, 3}}),
    [](const testing::TestParamInfo<ClosestRow>& info) { return info.param.name; });

} // namespace
