/*
 * Holds the direction functions to exact table values and to screen coordinates, where y grows
 * downward and 90 degrees points up.
 */
#include <gtest/gtest.h>

#include "gml/runtime/values/GMLMath.h"

namespace {

using namespace gml;

TEST(GMLMath, LengthDirUsesTheSineTableWithYPointingDown)
{
    // A turn has 4096 steps of about 0.0879 degrees, so 0.1 degrees truncates to step 1. The
    // cosine is the sine read 1024 steps further on, which is why x at 90 degrees uses entry 2048.
    struct Row {
        double length, direction, x, y;
    } rows[] = {
        {2, 0, 2.0, -0.0},
        {2, 90, 2 * SineTable()[2048], -2.0}, // sin(pi) in doubles is not quite 0
        {2, 180, -2.0, -(2 * SineTable()[2048])},
        {2, 270, 0.0, 2.0},
        {2, 360, 2.0, -0.0},
        {1, -90, 0.0, 1.0},
        // Between table steps the angle is truncated to the step below: 0.05 degrees is still step 0.
        {1, 0.05, 1.0, -0.0},
        {1, 0.1, SineTable()[1024 + 1], -SineTable()[1]},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(lengthdir_x(row.length, row.direction), row.x) << row.direction;
        EXPECT_EQ(lengthdir_y(row.length, row.direction), row.y) << row.direction;
    }
    EXPECT_EQ(SineTable()[1024], 1.0);
    EXPECT_EQ(SineTable()[3072], -1.0);
}

TEST(GMLMath, PointDirectionAndDistance)
{
    EXPECT_EQ(point_direction(0, 0, 1, 0), 0.0);
    EXPECT_EQ(point_direction(0, 0, 0, -1), 90.0) << "up the screen";
    EXPECT_EQ(point_direction(0, 0, 0, 1), 270.0) << "negative angles gain 360";
    // The slope of 3 right and 4 down is 53.13 degrees below the x axis, and 360 - 53.13 = 306.87.
    EXPECT_NEAR(point_direction(0, 0, 3, 4), 306.86989764584405, 1e-12);
    EXPECT_EQ(point_distance(1, 1, 4, 5), 5.0);
}

} // namespace
