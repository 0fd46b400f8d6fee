/*
 * Checks the filtering of the display modes a platform reports and the snapping of a wanted size
 * to one of them. The snapping cases pass their modes through the filter first, so they rely on it
 * keeping the order of the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/framework/PDisplayMode.h"

using namespace Quelm::PFramework;

namespace {

TEST(DisplayModes, KeepsThirtyTwoBitColourOncePerSizeFirstWins)
{
    const std::vector<Platform::DisplayMode> reported = {
        {1920, 1080, 32}, {1920, 1080, 24}, // the same size at another refresh rate or with the padding byte
        {1280, 720, 16},  {1280, 720, 24},  // the 16-bit one is not listed, the 24-bit one stands for it
        {800, 600, 8},    {640, 480, 32},
    };
    // The 24-bit 1280x720 entry is kept and reported as 32-bit, while the second 1920x1080 entry
    // is dropped as a duplicate. The 8-bit and 16-bit entries drop out.
    const std::vector<PDisplayMode> kept = selectDisplayModes(reported);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_STREQ(kept[0].m_text, "1920x1080");
    EXPECT_STREQ(kept[1].m_text, "1280x720");
    EXPECT_STREQ(kept[2].m_text, "640x480");
    for (const PDisplayMode& mode : kept)
        EXPECT_EQ(mode.m_bitsPerPixel, 32);
    EXPECT_TRUE(selectDisplayModes({}).empty());
}

struct ClosestCase {
    const char* name;
    std::vector<Platform::DisplayMode> modes;
    int32_t width, height;
    int32_t expectedWidth, expectedHeight;
};

// In FirstOnTies both modes exceed 1000x700 by 100 in total, so list order decides. In
// MustBeLargeInBothDirections each mode is too small on one side, and the wanted size stays.
const ClosestCase kClosest[] = {
    // 1024x768 exceeds by 24 + 68 = 92, 1280x720 by 280 + 20 = 300; 800x600 is too small.
    {"SmallestExcess", {{800, 600, 32}, {1024, 768, 32}, {1280, 720, 32}}, 1000, 700, 1024, 768},
    {"ExactSizeKept", {{1280, 800, 32}, {1024, 768, 32}}, 1024, 768, 1024, 768},
    {"LargerThanEveryModeKept", {{800, 600, 32}, {1024, 768, 32}}, 2560, 1440, 2560, 1440},
    {"MustBeLargeInBothDirections", {{1920, 600, 32}, {700, 1200, 32}}, 800, 700, 800, 700},
    {"FirstOnTies", {{1100, 700, 32}, {1000, 800, 32}}, 1000, 700, 1100, 700},
    {"NoModes", {}, 1920, 1080, 1920, 1080},
};

class ClosestDisplayMode : public testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestDisplayMode, Snaps)
{
    const ClosestCase& c = GetParam();
    // The size is passed in and out by reference, so the constant row is copied to locals first.
    int32_t width = c.width;
    int32_t height = c.height;
    findClosestDisplayMode(selectDisplayModes(c.modes), width, height);
    EXPECT_EQ(width, c.expectedWidth);
    EXPECT_EQ(height, c.expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosestDisplayMode, testing::ValuesIn(kClosest),
                         [](const testing::TestParamInfo<ClosestCase>& info) { return info.param.name; });

} // namespace
