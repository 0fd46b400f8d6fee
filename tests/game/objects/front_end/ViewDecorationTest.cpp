/*
 * Checks that a drawn piece turns the view's scroll into its frame and angle. Each case steps the
 * piece at a fixed view position, moves the view, steps again and compares the two readings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gml/builtins/drawing/GMLViews.h"
#include "tests/game/objects/front_end/ArenaWorld.h"

namespace {

using namespace arenatest;

// The view's scroll (right and down positive) against the piece's frame and angle after one step, from a base
// angle of 90 and a frame offset of 500.
struct ScrollCase {
    // Becomes the generated test's name suffix, so it must be unique and alphanumeric.
    const char* name;
    double dx;
    double dy;
    // 0.1 per unit of dx + dy, plus 0.05 for the step itself: 10 right gives 1 + 0.05.
    double frameGain;
    // 0.02 per unit of dx + dy, with no drift at rest.
    double angleGain;
};

class ViewDecoration : public ArenaWorld, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ViewDecoration, FollowsTheView)
{
    const ScrollCase& c = GetParam();
    BuildArena();
    GMLObjectInstance* piece = MakeDrawing(obj_scene_part_568, 50, 50, {8192, 16384});
    EXPECT_EQ(Real(piece, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(piece, gml::kSlot_wander_direction), 90.0);
    EXPECT_EQ(Real(piece, gml::kSlot_line_count), 500.0);
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 50;
    gml::obj_scene_part_568_step(piece, piece);
    const double frame = Real(piece, gml::kSlot_image_index);
    const double angle = Real(piece, gml::kSlot_image_angle);
    // Exactly 515: the 0.05 drift is not yet visible after the first step.
    EXPECT_DOUBLE_EQ(frame, 150 * 0.1 + 500);
    gml::view_xview.Index(0) = 100 + c.dx;
    gml::view_yview.Index(0) = 50 + c.dy;
    gml::obj_scene_part_568_step(piece, piece);
    // Subtracting values near 515 leaves rounding error, hence the tolerance.
    EXPECT_NEAR(Real(piece, gml::kSlot_image_index) - frame, c.frameGain, 1e-9);
    EXPECT_NEAR(Real(piece, gml::kSlot_image_angle) - angle, c.angleGain, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewDecoration,
                         testing::Values(ScrollCase{"AtRestAFrameEvery20Steps", 0, 0, 0.05, 0},
                                         ScrollCase{"TenRight", 10, 0, 1.05, 0.2},
                                         ScrollCase{"TenDown", 0, 10, 1.05, 0.2},
                                         ScrollCase{"RightAndUpCancel", 10, -10, 0.05, 0}),
                         [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

} // namespace
