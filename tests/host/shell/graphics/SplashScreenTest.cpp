/*
 * Checks when a splash screen counts frames, starts its loading work and reports itself done, and
 * how it picks an image name, places an icon and sizes a texture. The tick tests hold the loading
 * work on a second thread in a loop until finishLoading is set, so a test decides whether loading
 * ends before or after the frame count. The environment's lambdas read file-level atomics and
 * write the fixture's counters. The other tests are tables of cases over static functions and need
 * no splash object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/threads/PThread.h"
#include "host/shell/graphics/CSplashScreen.h"
#include "host/shell/graphics/SplashImage.h"

namespace {

// Both flags outlive a test, so SetUp puts them back to the state in which frames are counted.
std::atomic<bool> g_messageShowing{false};
std::atomic<bool> g_saveReady{true};

// A splash whose loading work waits for the test to let it finish, over fake flags.
class SplashTickTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_messageShowing = false;
        g_saveReady = true;
        CSplashScreen::Environment environment;
        environment.isMessageShowing = [] { return g_messageShowing.load(); };
        environment.isSaveDeviceReady = [] { return g_saveReady.load(); };
        // Counts the run before it waits, so a test can see that the work has begun while it is
        // still held. The lambda uses the fixture through this and must have returned before the
        // fixture is destroyed.
        environment.loading = [this] {
            ++loadingRuns;
            while (!finishLoading)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        environment.loadingFailed = [this] { ++failures; };
        splash.SetEnvironment(std::move(environment));
        splash.Initialize(nullptr, "English", 1280, 720);
    }
    // The flag has to be set before the join, or the join would wait for a loop that nothing ends.
    // The injected creation failure is not part of the fixture and is put back to -1, so that it
    // does not carry over into the next test.
    void TearDown() override
    {
        finishLoading = true;
        splash.JoinLoadingThread();
        Quelm::PThread::injectCreateFailure(-1);
    }

    // The thread has begun its loading work.
    void WaitForLoadingStart()
    {
        // Gives up after 5000 sleeps without asserting anything; the caller's own check of
        // loadingRuns reports a thread that never began.
        for (int i = 0; i < 5000 && loadingRuns == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Releases the held work and then polls the splash, because a returned lambda is not yet an
    // ended loading. A failed ASSERT_FALSE leaves only this helper, and the calling test goes on.
    void WaitForLoadingEnd()
    {
        finishLoading = true;
        for (int i = 0; i < 5000 && splash.IsLoadingInProgress(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(splash.IsLoadingInProgress());
    }

    CSplashScreen splash;
    std::atomic<bool> finishLoading{false};
    std::atomic<int> loadingRuns{0};
    std::atomic<int> failures{0};
};

TEST_F(SplashTickTest, IsDoneBeforeInitializeAndNotAfter)
{
    CSplashScreen fresh;
    EXPECT_TRUE(fresh.IsDone()) << "nothing is drawn or ticked before Initialize";
    EXPECT_FALSE(splash.IsDone());
}

TEST_F(SplashTickTest, LoadingShorterThanTheCountEndsTheSplashOnTheNextTick)
{
    splash.Tick();
    // Checked without a wait: loading has to count as in progress once Tick returns, even if the
    // thread has not reached the lambda.
    EXPECT_TRUE(splash.IsLoadingInProgress()) << "the first tick starts the loading thread";
    EXPECT_EQ(splash.GetCountedFrames(), 1);
    WaitForLoadingEnd();
    EXPECT_EQ(splash.GetCountedFrames(), CSplashScreen::kFramesPerScreen) << "the thread's end fills the count";
    // A full count does not end the splash by itself; the next Tick does.
    EXPECT_FALSE(splash.IsDone());
    splash.Tick();
    EXPECT_TRUE(splash.IsDone());
    EXPECT_EQ(loadingRuns, 1);
    splash.Tick();
    EXPECT_EQ(loadingRuns, 1) << "a done splash starts nothing";
}

TEST_F(SplashTickTest, LoadingLongerThanTheCountKeepsTheSplashAndRestartsTheCount)
{
    for (int i = 0; i < CSplashScreen::kFramesPerScreen - 1; ++i)
        splash.Tick();
    EXPECT_EQ(splash.GetCountedFrames(), CSplashScreen::kFramesPerScreen - 1);
    splash.Tick();
    EXPECT_EQ(splash.GetCountedFrames(), 0) << "the 360th counted frame starts the count again";
    EXPECT_FALSE(splash.IsDone()) << "the last screen stays while loading runs";
    // 500 ticks go past another full count of 360, so a second thread would have had its chance to
    // start.
    for (int i = 0; i < 500; ++i)
        splash.Tick();
    WaitForLoadingStart();
    EXPECT_FALSE(splash.IsDone());
    EXPECT_EQ(loadingRuns, 1) << "a restarted count does not start a second thread";
    WaitForLoadingEnd();
    splash.Tick();
    EXPECT_TRUE(splash.IsDone());
}

TEST_F(SplashTickTest, FramesWithAMessageShowingOrBeforeTheSaveDeviceIsReadyAreNotCounted)
{
    g_saveReady = false;
    splash.Tick();
    splash.Tick();
    EXPECT_EQ(splash.GetCountedFrames(), 0);
    // The thread starts in its own time, so the run count is read only after this wait.
    WaitForLoadingStart();
    EXPECT_EQ(loadingRuns, 1) << "the thread starts once even while nothing is counted";
    g_saveReady = true;
    g_messageShowing = true;
    splash.Tick();
    EXPECT_EQ(splash.GetCountedFrames(), 0);
    g_messageShowing = false;
    // With neither condition in the way, two ticks give exactly 2, which shows that the three
    // earlier ones left nothing behind.
    splash.Tick();
    splash.Tick();
    EXPECT_EQ(splash.GetCountedFrames(), 2);
}

TEST_F(SplashTickTest, AThreadThatCannotBeStartedReleasesTheSplashAndEndsLoading)
{
    // Set before the first tick, because that tick is the one that creates the thread.
    Quelm::PThread::injectCreateFailure(0);
    splash.Tick();
    EXPECT_EQ(failures, 1) << "the application is told that loading is over";
    EXPECT_EQ(loadingRuns, 0);
    EXPECT_FALSE(splash.IsLoadingInProgress()) << "nobody waits for a loading that never runs";
    EXPECT_TRUE(splash.IsDone());
}

struct SplashNameCase {
    const char* language;
    const char* image;
};

class SplashNameTest : public testing::TestWithParam<SplashNameCase> {};

TEST_P(SplashNameTest, PicksTheLanguagesImage)
{
    EXPECT_STREQ(CSplashScreen::GetSplashImageName(GetParam().language), GetParam().image);
}

// Languages without an image of their own fall back to "splash". The lower-case "french" does too,
// so the comparison minds case, and so does the empty string.
INSTANTIATE_TEST_SUITE_P(Languages, SplashNameTest,
                         testing::Values(SplashNameCase{"French", "splash_fr"}, SplashNameCase{"Brazilian", "splash_br"},
                                         SplashNameCase{"Spanish", "splash_es"}, SplashNameCase{"Russian", "splash_ru"},
                                         SplashNameCase{"German", "splash_de"}, SplashNameCase{"Polish", "splash_pl"},
                                         SplashNameCase{"English", "splash"}, SplashNameCase{"Italian", "splash"},
                                         SplashNameCase{"french", "splash"}, SplashNameCase{"", "splash"}),
                         [](const testing::TestParamInfo<SplashNameCase>& info) {
                             // The index keeps test names apart, and "Empty" gives the empty
                             // language a readable one: the last case becomes "Empty9".
                             return std::string(*info.param.language ? info.param.language : "Empty") +
                                    std::to_string(info.index);
                         });

struct IconPlacementCase {
    int32_t width;
    int32_t height;
    int32_t x;
    int32_t y;
    float xScale;
    float yScale;
};

class IconPlacementTest : public testing::TestWithParam<IconPlacementCase> {};

TEST_P(IconPlacementTest, ScalesTheReferenceLayoutsPlace)
{
    const IconPlacementCase& c = GetParam();
    const CSplashScreen::IconPlacement place = CSplashScreen::PlaceIcon(c.width, c.height);
    EXPECT_EQ(place.x, c.x);
    EXPECT_EQ(place.y, c.y);
    EXPECT_FLOAT_EQ(place.xScale, c.xScale);
    EXPECT_FLOAT_EQ(place.yScale, c.yScale);
}

// The two scales are independent: width over 400 and height over 256, so 1280x720 gives 3.2 and
// 2.8125. The expected x values fit 187 times the scale with the fraction dropped: 187 * 3.2 =
// 598.4 gives 598.
INSTANTIATE_TEST_SUITE_P(Sizes, IconPlacementTest,
                         testing::Values(IconPlacementCase{1920, 1080, 897, 711, 4.8f, 4.21875f},
                                         IconPlacementCase{1280, 720, 598, 474, 3.2f, 2.8125f},
                                         IconPlacementCase{1200, 768, 561, 506, 3.0f, 3.0f}),
                         [](const testing::TestParamInfo<IconPlacementCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

struct ImageSizeCase {
    const char* name;
    uint32_t textureWidth;
    uint32_t textureHeight;
    int32_t internalWidth;
    int32_t internalHeight;
    float width;
    float height;
};

class SplashImageSizeTest : public testing::TestWithParam<ImageSizeCase> {};

TEST_P(SplashImageSizeTest, FitsTheInternalImageWithItsAspectKept)
{
    const ImageSizeCase& c = GetParam();
    // Zero differs from every expected size, so an output that is never written fails the test.
    float width = 0.0f;
    float height = 0.0f;
    SplashImage::ComputeDrawnSize(c.textureWidth, c.textureHeight, c.internalWidth, c.internalHeight, width, height);
    EXPECT_FLOAT_EQ(width, c.width);
    EXPECT_FLOAT_EQ(height, c.height);
}

// The smaller of the two ratios scales both sides. For 2048x512 in 1280x720 these are 0.625 and
// 1.40625, so the result is 1280x320. A small texture is enlarged the same way: 640x360 grows
// three times to 1920x1080.
INSTANTIATE_TEST_SUITE_P(Textures, SplashImageSizeTest,
                         testing::Values(ImageSizeCase{"SameSize", 1280, 720, 1280, 720, 1280.0f, 720.0f},
                                         ImageSizeCase{"Square", 1024, 1024, 1280, 720, 720.0f, 720.0f},
                                         ImageSizeCase{"WiderThanTheImage", 2048, 512, 1280, 720, 1280.0f, 320.0f},
                                         ImageSizeCase{"SmallSixteenByNine", 640, 360, 1920, 1080, 1920.0f, 1080.0f}),
                         [](const testing::TestParamInfo<ImageSizeCase>& info) { return info.param.name; });

} // namespace
