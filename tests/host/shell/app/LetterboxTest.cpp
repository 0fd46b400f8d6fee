#include <gtest/gtest.h>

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
