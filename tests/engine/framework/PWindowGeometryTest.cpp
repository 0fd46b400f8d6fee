/*
 * Checks the window placement arithmetic on plain numbers, without opening a window. Each table
 * row gives bounds, a client size and a frame. The one parameterised test derives the outer size
 * from them, then the client rectangle that results when the outer window, not the client area, is
 * centred in the bounds.
 */
#include <gtest/gtest.h>

#include "engine/framework/PWindowGeometry.h"

using namespace Quelm::PFramework;

namespace {

struct GeometryCase {
    const char* name;
    Platform::Rect bounds;
    int32_t width, height;
    Platform::FrameExtents frame;
    PSize outer;
    Platform::Rect client;
};

constexpr int32_t kFrame = 3, kCaption = 20; // a dialog frame on every side and a caption on top
// The order is left, top, right, bottom, so the caption adds to the top alone.
constexpr Platform::FrameExtents kDialog{kFrame, kFrame + kCaption, kFrame, kFrame};

// In the uneven case the outer window is 506 by 532 and starts at (500 - 253, 500 - 266) = (247,
// 234). The client area then moves in by the left 1 and the top 30.
const GeometryCase kGeometry[] = {
    // 1920 + 2*3 = 1926 by 1080 + 2*3 + 20 = 1106; centred in 2560x1440: (1280 - 963, 720 - 553).
    {"DialogFrame", {0, 0, 2560, 1440}, 1920, 1080, kDialog, {1926, 1106}, {317 + kFrame, 167 + kFrame + kCaption, 1920, 1080}},
    {"NoFrameOffsetBounds", {100, 40, 1000, 700}, 640, 480, {}, {640, 480}, {100 + 500 - 320, 40 + 350 - 240, 640, 480}},
    // Odd halves round down: 1001 >> 1 = 500, 641 >> 1 = 320.
    {"OddSizes", {0, 0, 1001, 701}, 641, 481, {}, {641, 481}, {180, 110, 641, 481}},
    // Larger than the bounds: the window overhangs on every side.
    {"LargerThanBounds", {0, 0, 800, 600}, 1921, 1081, {}, {1921, 1081}, {400 - 960, 300 - 540, 1921, 1081}},
    {"UnevenFrame", {0, 0, 1000, 1000}, 500, 500, {1, 30, 5, 2}, {506, 532}, {247 + 1, 234 + 30, 500, 500}},
};

class WindowGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(WindowGeometry, OuterSizeAndCentredClientRect)
{
    const GeometryCase& c = GetParam();
    EXPECT_EQ(computeOuterSize(c.width, c.height, c.frame), c.outer);
    const Platform::Rect client = computeWindowedClientRect(c.bounds, c.width, c.height, c.frame);
    EXPECT_EQ(client.x, c.client.x);
    EXPECT_EQ(client.y, c.client.y);
    EXPECT_EQ(client.width, c.client.width);
    EXPECT_EQ(client.height, c.client.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowGeometry, testing::ValuesIn(kGeometry),
                         [](const testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

} // namespace
