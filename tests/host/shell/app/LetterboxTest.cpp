#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/shell/app/FrameLimiter.h"
#include "host/shell/app/Letterbox.h"

namespace {

struct LetterboxCase {
    const char* name;
    uint32_t windowWidth, windowHeight;
    int32_t internalWidth, internalHeight;
    float x, y, width, height;
};

class LetterboxSizes : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxSizes, FitsTheImageAtSixteenByNine)
{
    const LetterboxCase& c = GetParam();
    Letterbox box;
    ASSERT_TRUE(Letterbox::Compute(c.windowWidth, c.windowHeight, box));
    EXPECT_EQ(box.internalWidth, c.internalWidth);
    EXPECT_EQ(box.internalHeight, c.internalHeight);
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    EXPECT_FLOAT_EQ(box.width, c.width);
    EXPECT_FLOAT_EQ(box.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxSizes,
    testing::Values(LetterboxCase{"w1280x720", 1280, 720, 1280, 720, 640, 360, 1280, 720},
                    LetterboxCase{"w1280x1024_barsAboveAndBelow", 1280, 1024, 1280, 720, 640, 253.125f, 1280, 506.25f},
                    LetterboxCase{"w1920x1080_roundsUp", 1920, 1080, 1920, 1080, 960, 540, 1920, 1080},
                    LetterboxCase{"w1366x768_noBars", 1366, 768, 1366, 768, 683, 384, 1366, 768},
                    LetterboxCase{"w2560x1080_barsLeftAndRight", 2560, 1080, 2560, 1440, 960, 720, 1920, 1440},
                    LetterboxCase{"w800x600", 800, 600, 800, 450, 400, 168.75f, 800, 337.5f}),
    [](const testing::TestParamInfo<LetterboxCase>& info) { return std::string(info.param.name); });

TEST(Letterbox, MinimisedWindowKeepsThePreviousRectangle)
{
    Letterbox box;
    ASSERT_TRUE(Letterbox::Compute(1280, 1024, box));
    for (auto [w, h] : {std::pair{0u, 0u}, std::pair{1280u, 0u}, std::pair{0u, 720u}}) {
        EXPECT_FALSE(Letterbox::Compute(w, h, box)) << w << "x" << h;
        EXPECT_EQ(box.internalHeight, 720);
        EXPECT_FLOAT_EQ(box.y, 253.125f);
    }
}

// The picture at a display scale: where it is drawn (the rectangle in screen-camera units, which spread the internal
// size over the window) and where the pointer reads it must be one place. Edges in window pixels.
struct ShownCase {
    const char* name;
    uint32_t windowWidth, windowHeight;
    double share;
    float x, y, width, height;       // the rectangle drawn
    double left, top, right, bottom; // where it lands in the window
};

class ShownPicture : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownPicture, IsDrawnWhereThePointerReadsIt)
{
    const ShownCase& c = GetParam();
    Letterbox window;
    ASSERT_TRUE(Letterbox::Compute(c.windowWidth, c.windowHeight, window));
    const Letterbox box = window.Shown(c.share);
    EXPECT_EQ(box.internalWidth, window.internalWidth);
    EXPECT_EQ(box.internalHeight, window.internalHeight);
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    EXPECT_FLOAT_EQ(box.width, c.width);
    EXPECT_FLOAT_EQ(box.height, c.height);

    // The drawn rectangle in window pixels: the screen camera is centred on the window, y up.
    const double unitWidth = double(c.windowWidth) / window.internalWidth;
    const double unitHeight = double(c.windowHeight) / window.internalHeight;
    EXPECT_NEAR((window.internalWidth * 0.5 - box.x) * unitWidth, c.left, 1e-3);
    EXPECT_NEAR((window.internalHeight * 0.5 - box.y) * unitHeight, c.top, 1e-3);
    EXPECT_NEAR((window.internalWidth * 0.5 - box.x + box.width) * unitWidth, c.right, 1e-3);
    EXPECT_NEAR((window.internalHeight * 0.5 - box.y + box.height) * unitHeight, c.bottom, 1e-3);

    // The pointer on the picture's corners and centre reads the corners and centre of a window it filled.
    const int32_t w = int32_t(c.windowWidth), h = int32_t(c.windowHeight);
    const struct {
        double x, y, imageX, imageY;
    } points[] = {{c.left, c.top, 0, 0},
                  {c.right, c.bottom, double(w), double(h)},
                  {(c.left + c.right) / 2, (c.top + c.bottom) / 2, w / 2.0, h / 2.0},
                  {c.left, c.bottom, 0, double(h)}};
    for (const auto& point : points) {
        double x = -1, y = -1;
        box.ToImage(w, h, point.x, point.y, x, y);
        EXPECT_NEAR(x, point.imageX, 1e-3) << point.x << ", " << point.y;
        EXPECT_NEAR(y, point.imageY, 1e-3) << point.x << ", " << point.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndScales, ShownPicture,
    testing::Values(ShownCase{"w1280x720_whole", 1280, 720, 1.0, 640, 360, 1280, 720, 0, 0, 1280, 720},
                    ShownCase{"w1280x720_at90", 1280, 720, 0.9, 576, 324, 1152, 648, 64, 36, 1216, 684},
                    ShownCase{"w640x360_at86", 640, 360, 0.86, 275.2f, 154.8f, 550.4f, 309.6f, 44.8, 25.2, 595.2,
                              334.8},
                    ShownCase{"w1280x1024_bars", 1280, 1024, 1.0, 640, 253.125f, 1280, 506.25f, 0, 152, 1280, 872},
                    ShownCase{"w1280x1024_barsAt50", 1280, 1024, 0.5, 320, 126.5625f, 640, 253.125f, 320, 332, 960,
                              692},
                    ShownCase{"w2560x1080_barsAt75", 2560, 1080, 0.75, 720, 540, 1440, 1080, 560, 135, 2000, 945},
                    // A share the options cannot reach shows the picture whole: none larger, none empty.
                    ShownCase{"w1280x720_above", 1280, 720, 1.5, 640, 360, 1280, 720, 0, 0, 1280, 720},
                    ShownCase{"w1280x720_zero", 1280, 720, 0.0, 640, 360, 1280, 720, 0, 0, 1280, 720},
                    ShownCase{"w1280x720_notANumber", 1280, 720, std::nan(""), 640, 360, 1280, 720, 0, 0, 1280,
                              720}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST(ShownPicture, AWindowThePictureFillsReadsEachPixelAsItIs)
{
    Letterbox box;
    ASSERT_TRUE(Letterbox::Compute(640, 360, box));
    for (int32_t y = 0; y < 360; y += 7)
        for (int32_t x = 0; x < 640; x += 3) {
            double imageX = -1, imageY = -1;
            box.ToImage(640, 360, x, y, imageX, imageY);
            ASSERT_EQ(imageX, double(x));
            ASSERT_EQ(imageY, double(y));
        }
}

// A clock that moves only when the limiter yields, a millisecond a time.
double g_now = 0.0;
int g_yields = 0;
double fakeClock() { return g_now; }
void fakeYield()
{
    ++g_yields;
    g_now += 0.001;
}

TEST(FrameLimiter, WaitsForEachDeadlineAndDoesNotCatchUpLateFrames)
{
    g_now = 10.0;
    g_yields = 0;
    FrameLimiter limiter(&fakeClock, &fakeYield);

    limiter.Wait(60); // the first call starts the clock and waits one period
    EXPECT_GE(g_now, 10.0 + 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(limiter.GetLastFrameTime(), 10.0 + 1.0 / 60.0);
    EXPECT_EQ(g_yields, 17);

    // A frame that took 100 ms returns at once, and the next period starts from its end.
    g_now = limiter.GetLastFrameTime() + 0.1;
    g_yields = 0;
    const double late = g_now;
    limiter.Wait(60);
    EXPECT_EQ(g_yields, 0);
    EXPECT_DOUBLE_EQ(limiter.GetLastFrameTime(), late);

    limiter.Wait(60);
    EXPECT_DOUBLE_EQ(limiter.GetLastFrameTime(), late + 1.0 / 60.0);
    EXPECT_LT(g_now - late, 1.0 / 60.0 + 0.001 + 1e-9);
}


// A sleep that wakes a fixed 0.4 ms late on the yield-counting clock.
constexpr double kWakeDelay = 0.0004;
int g_sleeps = 0;
void fakeSleep(double seconds)
{
    ++g_sleeps;
    g_now += seconds + kWakeDelay;
}

TEST(FrameLimiter, SleepsToAMeasuredMarginAndYieldsOnlyTheRest)
{
    g_now = 5.0;
    FrameLimiter limiter(&fakeClock, &fakeYield, &fakeSleep);
    limiter.Wait(60);
    int lateFrames = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        g_now += 0.002; // the frame's own work
        g_yields = 0;
        g_sleeps = 0;
        const double deadline = limiter.GetLastFrameTime() + 1.0 / 60.0;
        limiter.Wait(60);
        EXPECT_GE(g_now, deadline) << "frame " << frame;
        EXPECT_DOUBLE_EQ(limiter.GetLastFrameTime(), deadline) << "frame " << frame;
        EXPECT_EQ(g_sleeps, 1) << "frame " << frame;
        if (g_yields == 0)
            ++lateFrames; // the sleep itself ran past the deadline
        if (frame > 50) {
            EXPECT_LE(g_yields, 1) << "frame " << frame << ": the margin follows the measured wake-up delay";
            EXPECT_NEAR(limiter.GetSleepMargin(), kWakeDelay, 0.0002) << "frame " << frame;
        }
    }
    EXPECT_EQ(lateFrames, 0) << "no sleep may wake after the deadline once the delay is known";
}

} // namespace
