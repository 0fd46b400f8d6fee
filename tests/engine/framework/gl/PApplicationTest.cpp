// The application on a real window: SDL's offscreen driver with Mesa (CTest sets SDL_VIDEODRIVER=offscreen).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PMessageLoop.h"
#include "engine/framework/PWindow.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "platform/System.h"
#include "tests/engine/core/io/FileSizeLimit.h"

using namespace Quelm;
using namespace Quelm::PFramework;
using Quelm::PRendering::PRenderInterface;
using Quelm::PRendering::PRenderRect;
using Quelm::PRendering::PRenderThread;
using Quelm::PRendering::PRenderTargetBinding;

namespace {

double g_now = 0.0;
double testClock() { return g_now; }

using CallLog = std::vector<std::string>;

// Writes into the application's own log rather than one of its own, so a single comparison covers
// the order of input calls and application hooks together.
struct RecordingInput : PApplicationInput {
    // Only a reference is kept, so the application that owns the log has to outlive this object.
    explicit RecordingInput(CallLog& log) : m_log(log) {}
    PResult initialize() override { m_log.push_back("PInput::initialize"); return m_initializeResult; }
    void bindDevices() override { m_log.push_back("bindDevices"); }
    void latch() override { m_log.push_back("latch"); }
    void terminateMapper() override { m_log.push_back("terminateMapper"); }
    PResult update() override
    {
        m_log.push_back("update");
        // The counter rises before the comparison: with 3, two updates pass and the third fails.
        // It is at least 1 here, so 0 never matches.
        return ++m_updates == m_failingUpdate ? PRESULT_UNKNOWN_ERROR : PRESULT_OK;
    }
    void updateMapper() override { m_log.push_back("updateMapper"); }
    PResult terminate() override { m_log.push_back("PInput::Terminate"); return PRESULT_OK; }

    CallLog& m_log;
    PResult m_initializeResult = PRESULT_OK;
    int m_updates = 0;
    int m_failingUpdate = 0; // the update that fails, counting from 1; 0: none
};

// Logs every hook and fails the ones a test names.
struct RecordingApplication : PApplication {
    PResult initApplication(char** argv, int32_t argc) override
    {
        m_arguments = argc;
        (void)argv;
        return hook("initApplication");
    }
    PResult initScene() override
    {
        // The clock moves before the hook reports, as if the scene had been loading inside
        // initialize.
        g_now += m_loadSeconds; // a scene that takes a while to load
        return hook("initScene");
    }
    PResult animate() override { return hook("animate"); }
    PResult exitScene() override { return hook("exitScene"); }
    PResult exitApplication() override { return hook("exitApplication"); }
    PResult processInput() override { return hook("processInput"); }
    PResult render() override
    {
        // Draws nothing but a clear, and only on request, which gives the screenshot test a
        // picture of one known colour. The other tests just log the call.
        if (m_clear) {
            const PRenderTargetBinding backBuffer;
            getRenderer().setColorTarget(&backBuffer, 0);
            getRenderer().setClearColor(m_colour[0], m_colour[1], m_colour[2], 1.0f);
            getRenderer().beginRendering(1);
            getRenderer().endRendering();
        }
        return hook("render");
    }
    PResult resize() override
    {
        // A non-zero result is a failure and returns before the base class resize runs. On success
        // the base version must still be called, because it does the work that the viewport test
        // looks at.
        if (const PResult result = hook("resize"))
            return result;
        return PApplication::resize();
    }

    // A frame function that only counts, for the message loop.
    PResult countedFrame()
    {
        ++m_frames;
        m_log.push_back("frame");
        // The frame that asks to quit still returns success, so the message loop learns of the
        // request separately from a frame failure.
        if (m_frames == m_quitAtFrame)
            setQuitRequested(true);
        return m_frames == m_failingFrame ? PRESULT_UNKNOWN_ERROR : PRESULT_OK;
    }

    // The name is logged before the failure is looked up, so a failing hook appears in the log
    // too. The order tests and the failing render case rely on that.
    PResult hook(const char* name)
    {
        m_log.push_back(name);
        auto failure = m_failures.find(name);
        return failure == m_failures.end() ? PRESULT_OK : failure->second;
    }

    // RecordingInput holds a reference to this vector, so it may be emptied or swapped but must
    // stay the same object.
    CallLog m_log;
    std::map<std::string, PResult> m_failures;
    int32_t m_arguments = -1;
    double m_loadSeconds = 0.0;
    bool m_clear = false;
    float m_colour[3] = {};
    int m_frames = 0;
    int m_quitAtFrame = 0;  // 0: never
    int m_failingFrame = 0; // 0: none
};

struct CountingViewport : PApplicationViewport {
    using PApplicationViewport::PApplicationViewport;
    // Counts instead of calling the base version. The position and size tested later are therefore
    // those the application has written, not something done here.
    PResult resized() override
    {
        ++m_resizedCalls;
        return PRESULT_OK;
    }
    int32_t m_resizedCalls = 0;
};

struct CapturedMessages : PTTYCallback {
    void print(int32_t level, const char* text) override
    {
        m_lines.push_back({level, text});
        // Notes the frame count at the moment the report is printed, which later gives the
        // distance between two reports in frames. It needs a current application while such a line
        // arrives.
        if (std::string(text).rfind("Framerate = ", 0) == 0)
            m_reportFrames.push_back(PApplication::getCurrentApplication()->getFrameCount());
    }
    // Compares the level and the whole text, the closing line break included; a matching part is
    // not enough.
    bool contains(int32_t level, const std::string& text) const
    {
        for (const auto& line : m_lines)
            if (line.first == level && line.second == text)
                return true;
        return false;
    }
    std::vector<std::pair<int32_t, std::string>> m_lines;
    std::vector<int32_t> m_reportFrames;
};

struct ApplicationFixture : testing::Test {
    void SetUp() override
    {
        // The callback comes first so that messages from opening the window are caught as well.
        m_previous = setTTYCallback(&m_messages);
        g_now = 10.0;
        std::string error;
        m_system = Platform::createSdlSystem(error);
        ASSERT_NE(m_system, nullptr) << "SDL video: " << error;
        PApplicationSettings& settings = m_app.getSettings();
        settings.m_width = 322; // rows of 966 bytes, padded to 968
        settings.m_height = 200;
        settings.m_msaaSamples = 0;
        settings.m_vsync = 0;
        m_window = std::make_unique<PWindow>(*m_system, settings);
        ASSERT_EQ(m_window->create("TarvockGL application test"), PRESULT_OK);
        m_app.attachWindow(*m_window);
        // The clock, the window and the input are all in place before a test calls initialize,
        // which takes the start time and initializes the input.
        m_app.setEngineClock(&testClock);
        m_app.setInput(&m_input);
    }
    void TearDown() override
    {
        // The application goes first: its terminate stops the render thread and releases the GL
        // context, which belongs to the window destroyed next. The window pointer is null if SetUp
        // gave up before creating it.
        if (!m_terminated)
            m_app.terminate();
        if (m_window)
            m_window->destroy();
        setTTYCallback(m_previous);
    }
    PResult terminate()
    {
        // Marked before the call, so TearDown does not shut the application down a second time.
        m_terminated = true;
        return m_app.terminate();
    }
    CallLog takeLog()
    {
        CallLog log;
        // Swapping hands over the entries and leaves the shared log empty but in place. The next
        // comparison then sees only later calls, and the input's reference stays valid.
        log.swap(m_app.m_log);
        return log;
    }

    CapturedMessages m_messages;
    PTTYCallback* m_previous = nullptr;
    RecordingApplication m_app;
    // Has to be declared after m_app, whose log it binds to.
    RecordingInput m_input{m_app.m_log};
    std::unique_ptr<Platform::System> m_system;
    // Declared after m_system, so it is destroyed before the system it was created on.
    std::unique_ptr<PWindow> m_window;
    bool m_terminated = false;
};

TEST_F(ApplicationFixture, HooksRunInTheirOrderAndApplicationTimeStartsAfterLoading)
{
    char program[] = "TarvockGL";
    char* argv[] = {program, nullptr};
    // The clock goes from 10 to 13 during initScene. Elapsed time counts from 13, so the frame at
    // 13.25 reads 0.25.
    m_app.m_loadSeconds = 3.0;
    ASSERT_EQ(m_app.initialize(argv, 1), PRESULT_OK);
    EXPECT_EQ(takeLog(), (CallLog{"PInput::initialize", "initApplication", "initScene", "bindDevices"}));
    EXPECT_EQ(m_app.m_arguments, 1);
    EXPECT_TRUE(PRenderThread::getInstance().isRunning());
    EXPECT_EQ(m_app.getJobRenderers().getCount(), 1u) << "at least one job renderer without worker threads";
    EXPECT_EQ(m_app.getElapsedTime(), 0.0) << "the load time is not application time";

    g_now += 0.25;
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    // The first frame resizes before the input, and again where a pending resize runs.
    EXPECT_EQ(takeLog(), (CallLog{"resize", "latch", "processInput", "animate", "resize", "render"}));
    // The step is 0 while the elapsed time is already 0.25, so the elapsed time follows the clock
    // here and is not the sum of the steps.
    EXPECT_EQ(m_app.getTimeStep(), 0.0) << "the first frame has no time step";
    EXPECT_EQ(m_app.getElapsedTime(), 0.25);
    EXPECT_FALSE(m_app.isResizePending());

    g_now += 0.5;
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    EXPECT_EQ(takeLog(), (CallLog{"latch", "processInput", "animate", "render"}));
    EXPECT_EQ(m_app.getTimeStep(), 0.5);
    EXPECT_EQ(m_app.getElapsedTime(), 0.75);
    EXPECT_EQ(m_app.getFrameCount(), 2);

    EXPECT_EQ(terminate(), PRESULT_OK);
    // The application's own hooks run before the input is taken down, the reverse of the start,
    // where the input comes first.
    EXPECT_EQ(takeLog(), (CallLog{"exitScene", "exitApplication", "terminateMapper", "PInput::Terminate"}));
    EXPECT_FALSE(PRenderThread::getInstance().isRunning());
    EXPECT_EQ(PRenderInterface::getInstance().getContext(), nullptr);
}

TEST_F(ApplicationFixture, FixedTimeStepAppliesOnlyWhileAScriptPlays)
{
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    m_app.setFixedTimeStep(0.5f);
    g_now += 0.125;
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    EXPECT_EQ(m_app.getElapsedTime(), 0.125) << "no script player: real time";

    m_app.setScriptPlayer(new PApplicationScriptProxy(&m_app, nullptr)); // unreadable: normal frames;
    // A tiny, a long and a zero real step all have to yield the same 0.5. From 0.125 the elapsed
    // time goes to 0.625, 1.125 and 1.625, all exact in binary.
    for (double realStep : {0.001, 3.0, 0.0}) {
        const double before = m_app.getElapsedTime();
        g_now += realStep;
        ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
        EXPECT_EQ(m_app.getTimeStep(), 0.5);
        EXPECT_EQ(m_app.getElapsedTime(), before + 0.5) << "whatever the real time (" << realStep << " s)";
    }
}

TEST_F(ApplicationFixture, FrameRateIsReportedOnceEachTwoSecondsCountingTheCrossingFrame)
{
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    for (int frame = 0; frame < 300; ++frame) {
        // 1/60 has no exact binary value and the sum drifts a little, so the 2-second mark may
        // fall one frame early or late. The checks below allow for that with a tolerance of 1.
        g_now += 1.0 / 60.0;
        ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
        // The first 100 frames cover less than 1.7 seconds, short of the first report.
        if (frame < 100) {
            EXPECT_FALSE(m_app.isFrameRateMeasured());
        }
    }
    // 300 frames are 5 seconds: reports after about 2 and 4 seconds, 120 frames apart (the first frame's step
    // is 0, so the first report needs one frame more).
    ASSERT_EQ(m_messages.m_reportFrames.size(), 2u);
    EXPECT_NEAR(m_messages.m_reportFrames[0], 121, 1);
    EXPECT_NEAR(m_messages.m_reportFrames[1] - m_messages.m_reportFrames[0], 120, 1);
    EXPECT_TRUE(m_app.isFrameRateMeasured());
    EXPECT_NEAR(m_app.getFrameRate(), 60.0f, 0.6f);
    char expected[64];
    // Formatted from the measured rate, not from 60, because the last printed digits depend on the
    // rounding in the clock.
    std::snprintf(expected, sizeof(expected), "Framerate = %f fps, %f ms\n", double(m_app.getFrameRate()),
                  1000.0 / double(m_app.getFrameRate()));
    EXPECT_TRUE(m_messages.contains(PTTY_INFO, expected)) << expected;
}

struct FrameFailure {
    const char* name;
    // Serves as the key into m_failures, so it has to match the name the hook passes, letter for
    // letter.
    const char* hook;
    const char* message; // null: fails silently
    bool renderRuns;
};

// GoogleTest finds this by argument-dependent lookup, which is why it sits in the namespace of the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FrameFailure& failure, std::ostream* out) { *out << failure.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FrameFailures : public ApplicationFixture, public testing::WithParamInterface<FrameFailure> {};

TEST_P(FrameFailures, AFailingHookEndsTheFrameWithItsCode)
{
    const FrameFailure& c = GetParam();
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    // Drops the start-up calls, leaving one frame's worth in the log.
    takeLog();
    m_app.m_failures[c.hook] = PRESULT_CORRUPT_DATA;
    EXPECT_EQ(m_app.runFrame(), PRESULT_CORRUPT_DATA);
    const CallLog log = takeLog();
    // Turns "logged exactly once" into a bool and compares it with the row. Render itself counts
    // as run when it fails, since the hook logs first.
    EXPECT_EQ(std::count(log.begin(), log.end(), "render") == 1, c.renderRuns);
    size_t failures = 0;
    // Counts every line that starts with the failure text, whatever its level, so a second report
    // or an unexpected one is noticed.
    for (const auto& line : m_messages.m_lines)
        failures += line.second.rfind("App failed", 0) == 0;
    if (c.message) {
        EXPECT_TRUE(m_messages.contains(PTTY_ERROR, c.message));
        EXPECT_EQ(failures, 1u);
    } else {
        EXPECT_EQ(failures, 0u) << "fails without a message";
    }
}

// The resize row works because the first frame after initialize resizes before anything else. The
// hooks stand in frame order, and a failure in an earlier one keeps render from running.
INSTANTIATE_TEST_SUITE_P(
    Hooks, FrameFailures,
    testing::Values(FrameFailure{"FirstResize", "resize", nullptr, false},
                    FrameFailure{"ProcessInput", "processInput", nullptr, false},
                    FrameFailure{"Animate", "animate", "App failed during animate with error: \"\"\n", false},
                    FrameFailure{"Render", "render", "App failed during render with error: \"\"\n", true}),
    [](const testing::TestParamInfo<FrameFailure>& info) { return info.param.name; });

TEST_F(ApplicationFixture, QuitRequestedEndsTheRunWith9)
{
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    m_app.setQuitRequested(true);
    EXPECT_EQ(m_app.runFrame(), PRESULT_UNKNOWN_ERROR);
    // The request is honoured before the frame is counted, so no hook work is attributed to a
    // frame that never took place.
    EXPECT_EQ(m_app.getFrameCount(), 0);
}

TEST_F(ApplicationFixture, FailedStartUpNamesItsStepAndShutDownStillStopsEverything)
{
    struct Case {
        const char* hook;
        int32_t level;
        const char* message;
    };
    // The two steps report at different levels, information for initApplication and error for
    // initScene, which is why the level is part of the row.
    const Case cases[] = {
        {"initApplication", PTTY_INFO, "App failed during initApplication with error: \"\"\n"},
        {"initScene", PTTY_ERROR, "App failed during initScene with error: \"\"\n"},
    };
    // Both rows use the same application, so terminate after a failed start must leave it in a
    // state from which initialize can run again.
    for (const Case& c : cases) {
        m_app.m_failures = {{c.hook, PRESULT_INVALID_ARGUMENT}};
        m_messages.m_lines.clear();
        EXPECT_EQ(m_app.initialize(nullptr, 0), PRESULT_INVALID_ARGUMENT) << c.hook;
        EXPECT_TRUE(m_messages.contains(c.level, c.message)) << c.hook;
        m_app.m_failures.clear();
        EXPECT_EQ(m_app.terminate(), PRESULT_OK) << c.hook;
        EXPECT_FALSE(PRenderThread::getInstance().isRunning()) << c.hook;
    }
    // Each pass through the loop has already shut the application down.
    m_terminated = true;
}

TEST_F(ApplicationFixture, TerminateRunsEveryStepAfterAFailureAndReturnsTheFirst)
{
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    takeLog();
    // Two different codes show which one comes back. Both failures are still reported, and the
    // input and render thread are still shut down after them.
    m_app.m_failures = {{"exitScene", PRESULT_NOT_FOUND}, {"exitApplication", PRESULT_WRONG_TYPE}};
    EXPECT_EQ(terminate(), PRESULT_NOT_FOUND);
    EXPECT_EQ(takeLog(), (CallLog{"exitScene", "exitApplication", "terminateMapper", "PInput::Terminate"}));
    EXPECT_TRUE(m_messages.contains(PTTY_ERROR, "App failed during exitScene with error: \"\"\n"));
    EXPECT_TRUE(m_messages.contains(PTTY_ERROR, "App failed during exitApplication with error: \"\"\n"));
    EXPECT_FALSE(PRenderThread::getInstance().isRunning()) << "the render thread is stopped all the same";
    EXPECT_EQ(PRenderInterface::getInstance().getContext(), nullptr) << "and the context released";
}

TEST_F(ApplicationFixture, ResizeRescalesViewportsAndTheRendererKeepsTheWholeWindow)
{
    auto* viewport = new CountingViewport(&m_app.getRenderer(), 40, 30, 160, 120);
    ASSERT_EQ(m_app.addViewport(viewport), PRESULT_OK);
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    EXPECT_EQ(viewport->m_resizedCalls, 2) << "two resizes of the first frame, no size change";
    EXPECT_EQ(viewport->m_x, 40);

    // Only asks for the new size; viewports are rescaled in the next runFrame. Half of 322 by 200
    // keeps every division exact.
    m_app.setWindowSize(161, 100);
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    EXPECT_EQ(viewport->m_resizedCalls, 4) << "a size change tells the viewport twice";
    // 161 * 40 / 322, 100 * 30 / 200, 161 * 160 / 322, 100 * 120 / 200.
    EXPECT_EQ(viewport->m_x, 20);
    EXPECT_EQ(viewport->m_y, 15);
    EXPECT_EQ(viewport->m_width, 80);
    EXPECT_EQ(viewport->m_height, 60);
    EXPECT_EQ(m_app.getRenderer().getViewport(), (PRenderRect{0, 0, 161, 100})) << "restored after the viewport";
    // The renderer's own viewport is up to date at once, but PRenderInterface gets it on the
    // render thread. Reading it without the flush could still show the old rectangle.
    ASSERT_EQ(m_app.getRenderer().flushRenderThread(), PRESULT_OK) << "the render thread has set it once flushed";
    EXPECT_EQ(PRenderInterface::getInstance().getViewport(), (PRenderRect{0, 0, 161, 100}));
}

TEST_F(ApplicationFixture, ScreenshotOfAClearedViewportHoldsTheClearColour)
{
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    m_app.m_clear = true;
    m_app.m_colour[0] = 1.0f;
    m_app.m_colour[1] = 0.0f;
    m_app.m_colour[2] = 0.6f; // 153
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    ASSERT_EQ(m_app.render(), PRESULT_OK); // as the script's "RenderFrame" does before its screenshot

    // The process id keeps test processes that run side by side from writing the same file.
    const std::string path = testing::TempDir() + "tarvock_screenshot_" + std::to_string(getpid()) + ".bmp";
    // The name ends at the comma, so the file and the message must both carry the path without the
    // suffix.
    ASSERT_EQ(m_app.screenshot((path + ",ignored").c_str()), PRESULT_OK);
    EXPECT_TRUE(m_messages.contains(PTTY_INFO, "PApplication::screenshot: " + path + " \n"));

    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Deleted as soon as it is read, so a failed check below leaves no file behind.
    std::remove(path.c_str());
    const int32_t width = 322, height = 200, rowSize = 968;
    ASSERT_EQ(bytes.size(), size_t(54 + rowSize * height));
    EXPECT_EQ(bytes[0], 'B');
    // The size is 54 + 968 * 200 = 193654, which needs a third byte but fits below 2^24. Width and
    // height fit in two.
    EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16, 54 + rowSize * height);
    EXPECT_EQ(bytes[18] | bytes[19] << 8, width);
    EXPECT_EQ(bytes[22] | bytes[23] << 8, height);
    // Wrong pixels are counted and checked once, so a bad capture gives one message instead of up
    // to 64400.
    int32_t wrong = 0;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            // Rows are 968 bytes apart though only 966 hold pixels. The two padding bytes are
            // skipped, not compared.
            const uint8_t* pixel = &bytes[54 + row * rowSize + column * 3];
            wrong += !(pixel[0] == 153 && pixel[1] == 0 && pixel[2] == 255); // blue, green, red
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels not of the clear colour (BGR 153, 0, 255); first: " << int(bytes[54]) << ", "
                        << int(bytes[55]) << ", " << int(bytes[56]);

    EXPECT_EQ(m_app.screenshot("/nonexistent-folder/shot.bmp"), PRESULT_FILE_NOT_FOUND);
}

TEST_F(ApplicationFixture, AScreenshotThatCannotBeWrittenFailsAndLeavesTheOldFile)
{
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    const std::string path = testing::TempDir() + "tarvock_old_shot_" + std::to_string(getpid()) + ".bmp";
    // The temporary stream closes at the end of this statement, so the old content is in the file
    // before the capture starts.
    std::ofstream(path, std::ios::binary) << "an older screenshot";
    PResult result;
    {
        // The block bounds the life of the limit, so it covers the screenshot call and not the
        // reading and checks after it.
        FileSizeLimit limit(4096); // the capture takes 54 + 968 * 200 bytes: the disk fills half-way
        result = m_app.screenshot(path.c_str());
    }
    std::ifstream file(path, std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    EXPECT_EQ(result, PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(kept, "an older screenshot");
    // The end of the text is the system's own wording for a write beyond the file size limit.
    EXPECT_TRUE(m_messages.contains(PTTY_WARNING, "Unable to write file '" + path + "': write failed: File too large\n"));
    // On Linux this device can be opened, but writes to it fail for lack of space, so the failure
    // comes from the write and not from the open.
    EXPECT_EQ(m_app.screenshot("/dev/full"), PRESULT_UNKNOWN_ERROR);
}

// The message loop's close conditions: each ends the run in the idle pass it arises in, terminates the
// application and destroys the window, and no idle pass runs after it.
struct LoopCase {
    const char* name;
    // All three causes count from 1, and 0 switches a cause off. Each row sets exactly one.
    int failingUpdate;
    int quitAtFrame;
    int failingFrame;
    CallLog passes; // what the idle passes did, before the shut-down
};

void PrintTo(const LoopCase& row, std::ostream* out) { *out << row.name; }

class MessageLoop : public ApplicationFixture, public testing::WithParamInterface<LoopCase> {};

TEST_P(MessageLoop, ClosesAtTheFirstCauseAndRunsNoPassAfterIt)
{
    const LoopCase& row = GetParam();
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    // Replaces the normal frame, so a pass logs just "frame". The cast to a base-class member
    // pointer is valid because the loop calls it on m_app, which really is a RecordingApplication.
    m_app.setFrameFunction(static_cast<PApplication::PFrameFunction>(&RecordingApplication::countedFrame));
    m_input.m_failingUpdate = row.failingUpdate;
    m_app.m_quitAtFrame = row.quitAtFrame;
    m_app.m_failingFrame = row.failingFrame;
    takeLog();

    // The loop terminates the application itself, so TearDown must leave it alone.
    m_terminated = true;
    // The loop returns success even where a failed poll or frame ended the run.
    EXPECT_EQ(runMessageLoop(*m_window, m_app), PRESULT_OK);
    // The shut-down steps follow the row's passes directly, so an extra idle pass before or after
    // them would break the comparison.
    CallLog expected = row.passes;
    for (const char* step : {"exitScene", "exitApplication", "terminateMapper", "PInput::Terminate"})
        expected.push_back(step);
    EXPECT_EQ(takeLog(), expected);
    EXPECT_EQ(m_window->getPlatformWindow(), nullptr) << "closing destroys the window";
}

const CallLog kPass = {"update", "updateMapper", "frame"};

// Builds the log of some whole passes and one that was cut short: passes(2, {"update"}) has 2 * 3
// + 1 = 7 entries.
CallLog passes(int whole, CallLog last)
{
    CallLog log;
    for (int i = 0; i < whole; ++i)
        log.insert(log.end(), kPass.begin(), kPass.end());
    log.insert(log.end(), last.begin(), last.end());
    return log;
}

// A failed poll ends the third pass before the mapper is updated. A quit asked for by the second
// frame is noticed in the third pass, after its device poll. A failing frame ends its own pass, so
// no further update follows.
INSTANTIATE_TEST_SUITE_P(Causes, MessageLoop,
                         testing::Values(LoopCase{"FailedDevicePoll", 3, 0, 0, passes(2, {"update"})},
                                         LoopCase{"QuitRequested", 0, 2, 0, passes(2, {"update"})},
                                         LoopCase{"FailingFrame", 0, 0, 2, passes(2, {})},
                                         LoopCase{"FailingFirstFrame", 0, 0, 1, passes(1, {})}),
                         [](const testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

// A script played through the application's frame function: each step is one command or one frame.
struct ScriptedApplication : ApplicationFixture {
    void play(const std::string& text)
    {
        m_scriptPath = (std::filesystem::temp_directory_path() / ("tarvock-app-script-" + std::to_string(getpid())))
                           .string();
        std::ofstream(m_scriptPath) << text;
        // The path has to be set before initialize, which opens the script. The file can be
        // deleted right after that.
        m_app.setScriptPath(m_scriptPath.c_str());
        ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
        std::remove(m_scriptPath.c_str());
        takeLog();
    }
    std::string m_scriptPath;
};

TEST_F(ScriptedApplication, FramesThenQuitCountsStepsAndFixedStepsThenResumesRealTime)
{
    play("Timestep(0.5) Frames(2) Timestep(0) Frames(1) Quit() Frames(1)");
    std::vector<PResult> results;
    // Steps: Timestep, Frames, frame, frame, Timestep, Frames, frame, Quit, then the end.
    for (int step = 1; step <= 9; ++step) {
        // Timestep(0) is step 5 and the last frame is step 7, two clock steps later, hence 1.0 +
        // 20. Steps 8 and 9 draw no frame and leave the elapsed time as it is.
        g_now += 10.0; // real time that the fixed steps ignore
        results.push_back(m_app.runFrame());
        if (step == 4) {
            EXPECT_EQ(m_app.getElapsedTime(), 1.0) << "two fixed steps of 0.5";
        }
    }
    EXPECT_EQ(results, (std::vector<PResult>{0, 0, 0, 0, 0, 0, 0, 0, 9})) << "the step after Quit ends the run";
    // Commands count like frames, and the ninth step, which ends the run, is not counted.
    EXPECT_EQ(m_app.getFrameCount(), 8) << "in script mode the frame count counts the steps";
    EXPECT_EQ(m_app.getElapsedTime(), 1.0 + 2 * 10.0) << "real time resumes from 1.0 without a jump at Timestep(0)";
    const CallLog frame = {"latch", "processInput", "animate", "render"};
    CallLog expected = {"resize"};
    // Three frames come from Frames(2) and the first Frames(1). The one after Quit() is never
    // reached.
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(takeLog(), expected) << "the first step resizes; scripted frames carry no resize from before them";
}

TEST_F(ScriptedApplication, AnUnreadableScriptRunsTheNormalFrames)
{
    m_app.setScriptPath("/nonexistent/tarvock/script.txt");
    ASSERT_EQ(m_app.initialize(nullptr, 0), PRESULT_OK);
    // The player object exists although its file could not be opened, so a non-null player alone
    // does not mean that a script is playing.
    EXPECT_NE(m_app.getScriptPlayer(), nullptr);
    EXPECT_TRUE(m_messages.contains(PTTY_WARNING,
                                    "Unable to get open reader stream to file '/nonexistent/tarvock/script.txt'\n"));
    takeLog();
    ASSERT_EQ(m_app.runFrame(), PRESULT_OK);
    // The same calls as in a first frame without a script, including the second resize that
    // scripted frames do not have.
    EXPECT_EQ(takeLog(), (CallLog{"resize", "latch", "processInput", "animate", "resize", "render"}));
}

} // namespace
