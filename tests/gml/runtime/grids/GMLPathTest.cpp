/*
 * Checks how a path keeps its points, turns segment lengths into fractions of the total, finds the
 * position at a fraction, and passes through the save stream. PathThrough builds the paths for the
 * length, position and writing tests; it ends with UpdateLengths, which works out the total and
 * the fractions PositionAt relies on. The reading tests feed hand-made bytes to Deserialise
 * instead, so they can hold lengths, fractions and counts that UpdateLengths would not produce.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "tests/gml/runtime/GMLByteStreams.h"

using namespace gml;
using gmltest::Bytes;

namespace {

// Points as they should read in list order; AddPoint inserts at the front, so they are added backwards.
GMLPath PathThrough(std::initializer_list<GMLPosition> points)
{
    GMLPath path;
    for (auto it = std::rbegin(points); it != std::rend(points); ++it)
        path.AddPoint(it->x, it->y);
    // Lengths and fractions are worked out here, once all points are in, because changing the list
    // does not by itself bring them up to date.
    path.UpdateLengths();
    return path;
}

// The comparison allows a few units in the last place, since positions come from fractions such as
// 5/11 that a double cannot hold exactly.
void ExpectPosition(const GMLPosition& actual, const GMLPosition& expected, const char* what)
{
    EXPECT_DOUBLE_EQ(actual.x, expected.x) << what;
    EXPECT_DOUBLE_EQ(actual.y, expected.y) << what;
}

} // namespace

TEST(GMLPath, AddPointInsertsAtTheFront)
{
    GMLPath path;
    path.AddPoint(1, 1);
    path.AddPoint(2, 2);
    path.AddPoint(3, 3);
    // Three insertions at the front give the order 3, 2, 1, so index 0 holds the point added last.
    ASSERT_EQ(path.GetPointCount(), 3u);
    EXPECT_EQ(path.GetPoints()[0].x, 3);
    EXPECT_EQ(path.GetPoints()[2].x, 1);
}

TEST(GMLPath, LengthsAreTheSegmentsOverTheTotal)
{
    // From (0, 0) to (3, 4) is the hypotenuse of a 3-4-5 triangle, so 5; from (3, 4) to (3, 10) is
    // 10 - 4 = 6.
    GMLPath path = PathThrough({{0, 0}, {3, 4}, {3, 10}});
    EXPECT_EQ(path.GetLength(), 11.0) << "5 + 6";
    ASSERT_EQ(path.GetPointCount(), 3u);
    EXPECT_DOUBLE_EQ(path.GetPoints()[0].fraction, 5.0 / 11);
    EXPECT_DOUBLE_EQ(path.GetPoints()[1].fraction, 6.0 / 11);
    EXPECT_EQ(path.GetPoints()[2].fraction, 0.0) << "the last point has no segment";

    path.Clear();
    EXPECT_EQ(path.GetPointCount(), 0u);
    EXPECT_EQ(path.GetLength(), 11.0) << "a cleared path keeps its length until the next update";
    path.UpdateLengths();
    EXPECT_EQ(path.GetLength(), 0.0);
}

TEST(GMLPath, PositionAtAFraction)
{
    GMLPath path = PathThrough({{0, 0}, {3, 4}, {3, 10}});
    // At 0.5 the first segment uses up 5/11 and 0.5/11 is left, which is 0.5/6 of the second
    // segment and moves y from 4 to 4.5. At -5/22 the share of the first segment is -0.5, giving x
    // = -0.5 * 3 = -1.5 and y = -2.
    struct Row {
        double fraction;
        GMLPosition expected;
        const char* what;
    } rows[] = {
        {0.0, {0, 0}, "the start"},
        {5.0 / 11 / 2, {1.5, 2}, "half way along the first segment"},
        {5.0 / 11, {3, 4}, "the corner"},
        {0.5, {3, 4.5}, "half the total length: 5.5 of 11"},
        {1.0, {3, 10}, "the end"},
        {1.2, {3, 10}, "beyond the end stays on the last point"},
        {-5.0 / 11 / 2, {-1.5, -2}, "a negative fraction extrapolates back along the first segment"},
    };
    for (const Row& row : rows)
        ExpectPosition(path.PositionAt(row.fraction), row.expected, row.what);

    EXPECT_EQ(GMLPath().PositionAt(0.5), (GMLPosition{0, 0})) << "an empty path";
}

TEST(GMLPath, ZeroLengthsNeverDivideByZero)
{
    // One point, or all points equal: total 0, fractions stay 0 and every fraction gives the first point.
    for (GMLPath path : {PathThrough({{7, 8}}), PathThrough({{7, 8}, {7, 8}, {7, 8}})}) {
        EXPECT_EQ(path.GetLength(), 0.0);
        for (const GMLPathPoint& p : path.GetPoints())
            EXPECT_EQ(p.fraction, 0.0) << "not 0 / 0";
        for (double f : {-1.0, 0.0, 0.5, 2.0})
            EXPECT_EQ(path.PositionAt(f), (GMLPosition{7, 8})) << "fraction " << f;
    }
    // A zero-length first segment under a negative fraction stays on the point instead of giving NaN.
    GMLPath repeated = PathThrough({{1, 1}, {1, 1}, {4, 5}});
    EXPECT_EQ(repeated.PositionAt(-0.5), (GMLPosition{1, 1}));
    // A stored last point with a fraction of its own has no successor to move toward.
    Bytes stored;
    // The stored order is length, count, then x, y and fraction for the one point (2, 3). The
    // asked 0.25 lies below its fraction of 0.5, so a lookup that interpolates would want a second
    // point.
    stored.f64(1.0).i32(1).f64(2).f64(3).f64(0.5);
    GMLSaveReader reader(stored.data);
    GMLPath odd;
    ASSERT_TRUE(odd.Deserialise(reader));
    EXPECT_EQ(odd.PositionAt(0.25), (GMLPosition{2, 3}));
}

TEST(GMLPath, SavedFormIsTheLengthTheCountAndThePoints)
{
    GMLPath path = PathThrough({{0, 0}, {3, 4}, {3, 10}});
    GMLSaveWriter writer;
    path.Serialise(writer);
    Bytes expected;
    expected.f64(11.0).i32(3).f64(0).f64(0).f64(5.0 / 11).f64(3).f64(4).f64(6.0 / 11).f64(3).f64(10).f64(0);
    EXPECT_EQ(writer.GetBytes(), expected.data);

    GMLSaveReader reader(writer.GetBytes());
    GMLPath back;
    ASSERT_TRUE(back.Deserialise(reader));
    EXPECT_EQ(reader.GetRemaining(), 0u) << "the stream stops just behind the path";
    EXPECT_EQ(back.GetLength(), 11.0);
    ASSERT_EQ(back.GetPointCount(), 3u);
    // Coordinates and fractions are compared exactly, because saving copies the doubles without
    // any arithmetic on them.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetPoints()[i].x, path.GetPoints()[i].x);
        EXPECT_EQ(back.GetPoints()[i].y, path.GetPoints()[i].y);
        EXPECT_EQ(back.GetPoints()[i].fraction, path.GetPoints()[i].fraction);
    }
}

TEST(GMLPath, ReadingTakesWhatIsStoredOrNothing)
{
    struct Row {
        const char* what;
        Bytes bytes;
        bool ok;
        size_t points;
        double length;
    };
    // A recomputed path of one point would have length 0 and fraction 0, so reading 99 back shows
    // that the stored value is kept. In the last row one whole point follows the huge count, and
    // still nothing of it may reach the path.
    Row rows[] = {
        {"lengths are not recomputed", Bytes().f64(99).i32(1).f64(1).f64(2).f64(0.75), true, 1, 99},
        {"a count of 0", Bytes().f64(4).i32(0), true, 0, 4},
        {"a negative count reads no points", Bytes().f64(4).i32(-3), true, 0, 4},
        {"cut inside the length", Bytes().f64(4).cut(3), false, 0, 0},
        {"cut inside the count", Bytes().f64(4).i32(1).cut(1), false, 0, 0},
        {"cut inside a point", Bytes().f64(4).i32(1).f64(1).f64(2).f64(3).cut(1), false, 0, 0},
        {"a count beyond the stream", Bytes().f64(4).i32(INT32_MAX).f64(1).f64(2).f64(3), false, 0, 0},
    };
    for (const Row& row : rows) {
        // A new path has no points and length 0, which is why the failing rows expect zeros.
        GMLPath path;
        GMLSaveReader reader(row.bytes.data);
        EXPECT_EQ(path.Deserialise(reader), row.ok) << row.what;
        EXPECT_EQ(reader.Failed(), !row.ok) << row.what;
        EXPECT_EQ(path.GetPointCount(), row.points) << row.what;
        EXPECT_EQ(path.GetLength(), row.length) << row.what << ": a failed read leaves the path as it was";
    }
}
