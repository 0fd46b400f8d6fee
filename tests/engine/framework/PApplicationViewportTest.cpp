/*
 * Checks three things: how a viewport rectangle follows a window resize, how it is turned into the
 * renderer's coordinates, and which application counts as the current one. The resize cases are
 * rows of before and after values run through one parameterized body. The render test meets the
 * preconditions one by one, no application, then no renderer, then success, so its steps depend on
 * their order.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/framework/PApplication.h"
#include "engine/framework/PApplicationViewport.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

struct RescaleCase {
    const char* name;
    int32_t oldWidth, oldHeight, newWidth, newHeight;
    int32_t x, y, width, height;                     // before
    int32_t expectX, expectY, expectWidth, expectHeight;
};

class ViewportRescale : public testing::TestWithParam<RescaleCase> {};

TEST_P(ViewportRescale, ScalesEachSideByItsOwnRatioInIntegers)
{
    const RescaleCase& c = GetParam();
    // Rescaling works on the rectangle alone, so a null renderer and no current application are
    // enough here.
    PApplicationViewport viewport(nullptr, c.x, c.y, c.width, c.height);
    viewport.rescale(c.oldWidth, c.oldHeight, c.newWidth, c.newHeight);
    EXPECT_EQ(viewport.m_x, c.expectX);
    EXPECT_EQ(viewport.m_y, c.expectY);
    EXPECT_EQ(viewport.m_width, c.expectWidth);
    EXPECT_EQ(viewport.m_height, c.expectHeight);
}

// In the last row 59999 * 50000 = 2999950000 does not fit in a signed 32-bit integer, so the
// product needs a wider type. Divided by 60000 it gives 49999.17, cut to 49999, and the height 1 *
// 50000 / 60000 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportRescale,
    testing::Values(RescaleCase{"Half", 640, 480, 320, 240, 100, 50, 200, 100, 50, 25, 100, 50},
                    RescaleCase{"Double", 640, 480, 1280, 960, 100, 50, 200, 100, 200, 100, 400, 200},
                    // 1920 * 333 / 1280 = 499.5 and 1080 * 101 / 720 = 151.5: towards zero.
                    RescaleCase{"TruncatesFractions", 1280, 720, 1920, 1080, 333, 101, 333, 101, 499, 151, 499, 151},
                    RescaleCase{"WidthOnly", 640, 480, 320, 480, 100, 50, 200, 100, 50, 50, 100, 100},
                    // No proportion to keep from a zero side: the rectangle stays (not a division by zero).
                    RescaleCase{"ZeroOldSizeKeepsTheRectangle", 0, 0, 640, 480, 10, 20, 30, 40, 10, 20, 30, 40},
                    RescaleCase{"LargeSizesDoNotOverflow", 60000, 60000, 50000, 50000, 59999, 0, 60000, 1, 49999, 0,
                                50000, 0}),
    [](const testing::TestParamInfo<RescaleCase>& info) { return info.param.name; });

TEST(PApplicationViewport, RenderFlipsToBottomUpRowsByTheWindowHeight)
{
    PApplicationViewport viewport(nullptr, 10, 20, 100, 50);
    EXPECT_EQ(viewport.render(), PRESULT_NOT_INITIALIZED) << "no current application";

    PApplication application;
    application.getSettings().m_height = 480;
    EXPECT_EQ(viewport.render(), PRESULT_NULL_POINTER) << "no renderer";

    // Static storage outlives the application declared above, whose renderer works in this buffer.
    alignas(16) static uint8_t storage[PRendering::PRenderer::kStorageSize];
    ASSERT_EQ(application.getRenderer().initialize(storage), PRESULT_OK);
    viewport.m_renderer = &application.getRenderer();
    ASSERT_EQ(viewport.render(), PRESULT_OK);
    // The viewport's y counts from the top, the renderer's from the bottom: 480 - 20 - 50 = 410
    // rows lie below the rectangle.
    const PRendering::PRenderRect expected{10, 480 - 20 - 50, 100, 50};
    EXPECT_EQ(application.getRenderer().getViewport(), expected);
    application.getRenderer().finish();
}

TEST(PApplication, TheLatestConstructedIsCurrentUntilItIsDestroyed)
{
    {
        // The inner block ends the application's lifetime before the last check, which needs the
        // destructor to have run.
        PApplication application;
        EXPECT_EQ(PApplication::getCurrentApplication(), &application);
        EXPECT_STREQ(application.getName(), "QuelmFrameworkApplication");
        application.setWindowSize(800, 600);
        EXPECT_TRUE(application.isResizePending());
        EXPECT_EQ(application.getSettings().m_width, 800);
    }
    EXPECT_EQ(PApplication::getCurrentApplication(), nullptr);
}

} // namespace
