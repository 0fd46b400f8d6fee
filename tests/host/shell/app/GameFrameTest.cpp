/*
 * Checks in which order GameFrame::Render drives the renderer, the host and the world, and how it
 * handles requests to pause, restart and quit. The three fakes append to one log, so a test can
 * compare calls across them; the render target stack between them is the real one. A test sets
 * fields or callbacks on the fakes, calls Render once for each frame and then looks at the log,
 * clearing it where a later frame is judged alone. Script hooks, script globals and the log are
 * shared by the whole process, so the fixture sets them up and restores the script state around
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/gl/PRenderTargetBinding.h"
#include "gml/builtins/bridges/GMLGameScriptHooks.h"
#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/app/ApplicationWorld.h"
#include "host/shell/app/GameFrame.h"
#include "host/shell/app/GameFrameHost.h"
#include "host/shell/app/Letterbox.h"
#include "host/shell/graphics/RenderTargetStack.h"

namespace {

using Calls = std::vector<std::string>;

// One log for the renderer, the application around the frame and the world, in the order of the calls.
Calls g_log;
// Paths passed to the requestMusic hook, kept out of g_log so that they don't disturb the expected
// call orders.
std::vector<std::string> g_music;

// Only what begins and ends passes and chooses targets: the frame's order, not the stack's details.
class RecordingRenderer : public StackRenderer {
public:
    // Not logged: only the last rectangle is kept, which the splash test reads after the frame.
    void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        lastViewport = {x, y, w, h};
    }
    void SetScissor(int32_t, int32_t, int32_t, int32_t) override {}
    void SetColorTarget(const Quelm::PRendering::PRenderTargetBinding* binding) override
    {
        // A null binding stands for the back buffer, any other for an image.
        g_log.push_back(binding ? "target image" : "target back buffer");
    }
    void SetCamera(Quelm::PCamera*) override {}
    void SetClearColor(float, float, float, float) override {}
    Quelm::PResult BeginRendering(uint32_t) override
    {
        g_log.push_back("begin");
        return Quelm::PRESULT_OK;
    }
    Quelm::PResult EndRendering() override
    {
        g_log.push_back("end");
        // A test sets endResult to make the end of a pass fail and see what Render returns.
        return endResult;
    }
    void Submit() override {}

    std::vector<int32_t> lastViewport;
    Quelm::PResult endResult = Quelm::PRESULT_OK;
};

// Answers from public fields that a test changes before Render. The defaults describe a game that
// is past splash and loading, in a 1280x720 window.
class FakeHost : public GameFrameHost {
public:
    FakeHost()
    {
        // Matches the default window size only: a test that changes windowHeight has to compute
        // the letterbox again.
        Letterbox::Compute(1280, 720, letterbox);
    }
    bool IsSplashDone() const override { return splashDone; }
    bool IsLoadingDone() const override { return loadingDone; }
    bool HasExited() const override { return exited; }
    int32_t GetWindowWidth() const override { return windowWidth; }
    int32_t GetWindowHeight() const override { return windowHeight; }
    const Letterbox& GetFrameLetterbox() const override { return letterbox; }
    void UseScreenCamera() override {}
    void UpdateGameCameraMatrices() override { g_log.push_back("game camera"); }
    void UpdateScreenCameraMatrices() override { g_log.push_back("screen camera"); }
    Quelm::PCamera* GetGameCameraForFrame() override { return nullptr; }
    // The address is never null, so a target set from it is logged as an image and not as the back
    // buffer.
    const Quelm::PRendering::PRenderTargetBinding* GetImageBindingForFrame() const override { return &image; }
    Quelm::PRendering::PTexture2D* GetImageTextureForFrame() const override { return nullptr; }
    void SetPassType(const char* name) override { g_log.push_back(std::string("pass ") + name); }
    Quelm::PResult ClearDepthStencilTarget() override
    {
        g_log.push_back("no depth target");
        return Quelm::PRESULT_OK;
    }
    void DrawSplash() override { g_log.push_back("splash"); }
    void DrawSaveIcon() override { g_log.push_back("save icon"); }
    void UpdateCursorClip(int32_t room) override { g_log.push_back("cursor clip " + std::to_string(room)); }
    bool IsQuitRequested() const override { return quitRequested; }
    void RequestQuit() override
    {
        g_log.push_back("quit requested");
        // From here on IsQuitRequested answers true, also for the rest of the frame that made the
        // request.
        quitRequested = true;
    }
    void LimitFrame() override { g_log.push_back("limit"); }
    void SwitchFrameScratch() override { g_log.push_back("scratch"); }
    bool IsViewVisible(int32_t room, int32_t view) const override
    {
        // Views are visible in room 0 only, so the tests that move the world to another room draw
        // no view at all.
        return room == 0 && visibleViews.count(view) != 0;
    }
    void StopAllSounds() override { g_log.push_back("stop sounds"); }
    // 16 ticks before the counter wraps and above the largest int32_t, so the conversion to a
    // signed script value is exercised: it reads as -16.
    uint32_t GetTickCount() const override { return 0xFFFFFFF0u; }

    bool splashDone = true;
    bool loadingDone = true;
    bool exited = false;
    bool quitRequested = false;
    int32_t windowWidth = 1280;
    int32_t windowHeight = 720;
    Letterbox letterbox;
    // View 1 is left out between two visible ones, so a frame that stopped at the first hidden
    // view would be noticed.
    std::set<int32_t> visibleViews{0, 2};
    Quelm::PRendering::PRenderTargetBinding image{};
};

// A world in room 0 whose view pushes a viewport, as the room manager's does; tests hang work on its passes.
class FakeWorld : public ApplicationWorld {
public:
    explicit FakeWorld(RenderTargetStack& stack) : m_stack(stack) {}
    void CreateSurfaceManager() override {}
    void ResetSpriteFrame() override { g_log.push_back("reset sprites"); }
    void ProcessSpriteRemovals() override { g_log.push_back("sprite removals"); }
    void ResetShapeFrame() override { g_log.push_back("reset shapes"); }
    bool ChangeRoom() override
    {
        g_log.push_back("change room");
        return changes;
    }
    bool IsRoomChangePending() const override { return pending; }
    int32_t GetCurrentRoomIndex() const override { return room; }
    bool IsPausableRoom(int32_t roomIndex) const override { return roomIndex == pausableRoom; }
    void SetView(int32_t view) override
    {
        g_log.push_back("view " + std::to_string(view));
        // Left on the stack on purpose: the frame has to pop it, which the tests check through
        // GetViewportCount.
        m_stack.PushViewport(0, 0, 640, 360);
    }
    void DrawRoom() override { g_log.push_back("draw room"); }
    void DrawObjects() override
    {
        // Logged before the callback runs, so a callback that counts these entries already finds
        // the current view's among them.
        g_log.push_back("draw objects");
        if (onDraw)
            onDraw();
    }
    void FlushSprites() override { g_log.push_back("flush sprites"); }
    void DropDeferredDraws() override { g_log.push_back("drop deferred"); }
    void ScrollBackgrounds() override { g_log.push_back("scroll"); }
    void Tick() override { g_log.push_back("tick"); }
    void Step() override
    {
        g_log.push_back("step");
        if (onStep)
            onStep();
    }
    void ProcessCollisions() override { g_log.push_back("collisions"); }
    void UpdateInput() override { g_log.push_back("input"); }
    void RestartRooms() override { g_log.push_back("restart rooms"); }
    void QueueRemoveAllDynamicSprites() override { g_log.push_back("remove dynamic sprites"); }
    bool ResetSurfaceTarget() override
    {
        // Without a surface target nothing is logged, so ordinary frames show no entry for this
        // call.
        if (!surfaceTargetSet)
            return false;
        g_log.push_back("surface target reset");
        m_stack.PopRenderTarget();
        // Cleared along with the pop, so a second call in the same frame can't pop the target
        // below.
        surfaceTargetSet = false;
        return true;
    }
    void DrawImage(Quelm::PRendering::PTexture2D*, float left, float top, float width, float height) override
    {
        g_log.push_back("draw image");
        // Kept as left, top, width, height for the tests that check where the picture lands.
        image = {left, top, width, height};
    }
    void EndWorldFrame() override { g_log.push_back("end world frame"); }

    bool changes = false;
    bool pending = false;
    int32_t room = 0;
    int32_t pausableRoom = 0;
    bool surfaceTargetSet = false;
    // Runs once for each view drawn, so work meant for one view has to pick it out itself.
    std::function<void()> onDraw;
    std::function<void()> onStep;
    std::vector<float> image;

private:
    RenderTargetStack& m_stack;
};

class GameFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        gml::CreatePools();
        g_log.clear();
        g_music.clear();
        gml::GMLHostHooks& hooks = gml::HostHooks();
        // These answers are fixed for the script side: they stay at 1280x720 even when a test
        // gives the host a taller window.
        hooks.getRenderScale = [] { return 1.0f; };
        hooks.getWindowWidth = [] { return 1280; };
        hooks.getWindowHeight = [] { return 720; };
        hooks.getInternalWidth = [] { return 1280; };
        hooks.getInternalHeight = [] { return 720; };
        hooks.getTriggerSwap = [] { return uint8_t(0); };
        hooks.isLanguageNotEnglish = [] { return false; };
        gml::SoundHooks().requestMusic = [](const char* path) { g_music.push_back(path); };
        gml::SoundHooks().setMusicVolume = [](float) {};
        // Both requests are script globals that outlive a test; one left at 1 would be acted on in
        // the next test's first frame.
        gml::restart_requested->AssignInt(0);
        gml::end_requested->AssignInt(0);
        frame.SetWorld(&world);
    }
    void TearDown() override
    {
        // Drops what tests wrote into the global table, such as the display scale, which would
        // resize the picture in later tests.
        gml::g_globalTable.Reset();
        gml::restart_requested->AssignInt(0);
        gml::end_requested->AssignInt(0);
        // Assigning default-constructed hooks removes the lambdas of SetUp and of the pause tests.
        gml::HostHooks() = gml::GMLHostHooks();
        gml::SoundHooks() = gml::GMLSoundHooks();
        gml::GameScriptHooks() = gml::GMLGameScriptHooks();
    }

    // The log from the first entry equal to `from` on (all of it without one).
    static Calls From(const std::string& from)
    {
        auto start = std::find(g_log.begin(), g_log.end(), from);
        return Calls(start, g_log.end());
    }
    // Drops what the stack asked of the renderer.
    static Calls WithoutRenderer(const Calls& calls)
    {
        // The prefix test drops both target entries, while "begin" and "end" are compared whole,
        // so that "end world frame" is kept.
        Calls kept;
        for (const std::string& entry : calls)
            if (entry.rfind("target", 0) != 0 && entry != "begin" && entry != "end")
                kept.push_back(entry);
        return kept;
    }
    static bool Logged(const std::string& entry) { return std::count(g_log.begin(), g_log.end(), entry) != 0; }
    // Gives the index in the whole log, also when the search starts at `after`. An entry that
    // isn't found gives g_log.size(), so a test has to check the result before it indexes with it.
    static size_t IndexOf(const std::string& entry, size_t after = 0)
    {
        auto found = std::find(g_log.begin() + std::ptrdiff_t(after), g_log.end(), entry);
        return size_t(found - g_log.begin());
    }

    RecordingRenderer renderer;
    // Declared after the renderer and before the world and the frame, which keep or receive
    // references to it: members are constructed in this order and destroyed in reverse.
    RenderTargetStack stack{renderer, nullptr};
    FakeHost host;
    FakeWorld world{stack};
    GameFrame frame{host, stack, renderer};
};

// The expected order names view 0 twice: once to draw it, and again after the deferred draws are
// dropped, so that the simulation runs with view 0 set whichever view was drawn last.
TEST_F(GameFrameTest, DrawsTheVisibleViewsFirstThenSimulatesThenPresents)
{
    ASSERT_EQ(frame.Render(), Quelm::PRESULT_OK);
    const Calls order = WithoutRenderer(g_log);
    EXPECT_EQ(order, (Calls{"reset shapes", "reset sprites", "game camera", "pass QV_BlendNormal",
                            "pass QV_BlendNormal", "sprite removals", "change room",
                            // view 1 is not visible: neither drawn nor asked for requests
                            "view 0", "draw room", "draw objects", "flush sprites",
                            "view 2", "draw room", "draw objects", "flush sprites",
                            "drop deferred", "view 0", "scroll", "tick", "step", "collisions", "input",
                            "screen camera", "pass Opaque", "draw image", "save icon", "scratch",
                            "end world frame", "limit", "no depth target"}));
    EXPECT_EQ(stack.GetTargetCount(), 1u) << "the image target is popped";
    EXPECT_EQ(stack.GetViewportCount(), 0u) << "every viewport the frame pushed is popped";
    // The origin is the centre of the screen with y pointing up: left is -1280 / 2 and top is 720
    // / 2.
    EXPECT_EQ(world.image, (std::vector<float>{-640.0f, 360.0f, 1280.0f, 720.0f}))
        << "the image fills the letterbox rectangle";
    EXPECT_LT(IndexOf("target image"), IndexOf("view 0")) << "the views draw into the internal image";
    // The search starts at "input" so that a back buffer target set earlier in the frame can't
    // satisfy the check.
    EXPECT_LT(IndexOf("target back buffer", IndexOf("input")), IndexOf("draw image"))
        << "the image is presented into the back buffer";
    EXPECT_EQ(gml::current_time.ToInt(), int32_t(0xFFFFFFF0u)) << "current_time wraps like a tick count";
}

// The picture is drawn at the share of the letterbox that the game's display scale asks for, centred; a share the
// options cannot reach draws it whole.
TEST_F(GameFrameTest, ThePictureIsShownAtTheDisplayScale)
{
    host.windowHeight = 1024;
    ASSERT_TRUE(Letterbox::Compute(1280, 1024, host.letterbox));
    // The screen stays 720 units high over 1024 pixels, so the 720-pixel letterbox is 720 * 720 /
    // 1024 = 506.25 units high, with its top at half of that, 253.125. A scale of 0.9 gives 1280 *
    // 0.9 = 1152 by 506.25 * 0.9 = 455.625; 2.0 gives the same rectangle as 1.0.
    const struct {
        double scale;
        std::vector<float> image;
    } rows[] = {{1.0, {-640.0f, 253.125f, 1280.0f, 506.25f}},
                {0.9, {-576.0f, 227.8125f, 1152.0f, 455.625f}},
                {0.86, {-550.4f, 217.6875f, 1100.8f, 435.375f}},
                {2.0, {-640.0f, 253.125f, 1280.0f, 506.25f}}};
    for (const auto& row : rows) {
        *gml::g_globalTable.Get(gml::kGlobal_display_scale) = row.scale;
        // Emptied for each row, so a frame that draws no image fails the size check instead of
        // being compared with the previous row's rectangle.
        world.image.clear();
        ASSERT_EQ(frame.Render(), Quelm::PRESULT_OK);
        ASSERT_EQ(world.image.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(world.image[i], row.image[i]) << row.scale << " [" << i << "]";
    }
}

// A pause request is taken once, after the frame's input events, in a room that allows it: the level's pause
// script runs with no self.
TEST_F(GameFrameTest, APauseRequestRunsThePauseScriptOnceAfterTheInput)
{
    // The entry depends on self, so a script run with an instance would be logged under another
    // name and fail the count below.
    gml::GameScriptHooks().pauseLevel = [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        g_log.push_back(self ? "pause with self" : "pause");
    };
    world.room = world.pausableRoom = 5;
    frame.RequestPause();
    ASSERT_EQ(frame.Render(), Quelm::PRESULT_OK);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "pause"), 1);
    // Compared in the unfiltered log: not even a renderer call comes between the input and the
    // pause.
    EXPECT_EQ(IndexOf("pause"), IndexOf("input") + 1);
    g_log.clear();
    ASSERT_EQ(frame.Render(), Quelm::PRESULT_OK);
    EXPECT_FALSE(Logged("pause")) << "cleared once taken";
}

// A request in a room that cannot be paused (or with no room) is dropped, not kept for a later room.
TEST_F(GameFrameTest, APauseRequestInAnUnpausableRoomIsDropped)
{
    gml::GameScriptHooks().pauseLevel = [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        g_log.push_back("pause");
    };
    // Three frames share one log: a room that can't be paused, no room (-1), then the pausable
    // room without a new request. A request kept from either of the first two would run in the
    // third.
    world.room = 76;
    world.pausableRoom = 5;
    frame.RequestPause();
    ASSERT_EQ(frame.Render(), Quelm::PRESULT_OK);
    world.room = -1;
    frame.RequestPause();
    ASSERT_EQ(frame.Render(), Quelm::PRESULT_OK);
    world.room = 5;
    ASSERT_EQ(frame.Render(), Quelm::PRESULT_OK);
    EXPECT_FALSE(Logged("pause"));
}

// Covers three frames in a row: one in which ChangeRoom reports a change, one in which a change is
// only pending, and one with neither. The first two leave out collisions and the image; the third
// shows that nothing of this sticks.
TEST_F(GameFrameTest, AFrameThatChangesRoomSkipsCollisionsAndPresentation)
{
    world.changes = true;
    frame.Render();
    EXPECT_EQ(IndexOf("cursor clip 0"), IndexOf("change room") + 1) << "the cursor clip follows the new room";
    EXPECT_FALSE(Logged("collisions"));
    EXPECT_FALSE(Logged("draw image")) << "the back buffer keeps the splash's or the last room's image";
    // Unfiltered, because the renderer's entries matter here: the running pass ends before the
    // back buffer becomes the target, and a new pass begins on it.
    EXPECT_EQ(From("screen camera"), (Calls{"screen camera", "end", "target back buffer", "begin", "pass Opaque",
                                            "save icon", "end", "scratch", "end world frame", "limit",
                                            "no depth target"}))
        << "a pass on the back buffer without a clear, for the save icon only";

    g_log.clear();
    world.changes = false;
    world.pending = true;
    frame.Render();
    EXPECT_FALSE(Logged("collisions")) << "no collision pass while a change is pending";
    EXPECT_FALSE(Logged("draw image"));

    g_log.clear();
    world.pending = false;
    frame.Render();
    EXPECT_TRUE(Logged("collisions")) << "the next frame runs the pass again";
    EXPECT_TRUE(Logged("draw image")) << "and presents again";
}

TEST_F(GameFrameTest, ARestartRequestedInTheStepPassIsHandledInTheSameFrame)
{
    // Besides the request, the callback puts recognisable values into two globals, so the checks
    // after the frame can tell that the restart replaced them.
    world.onStep = [] {
        gml::restart_requested->AssignInt(1);
        (*gml::g_globalTable.Get(gml::kGlobal_menu_flag_628))->AssignInt(5);
        (*gml::g_globalTable.Get(300))->AssignInt(7);
    };
    frame.Render();
    // The restart comes directly after the step and before the collisions, and the frame then goes
    // on to present as usual.
    EXPECT_EQ(WithoutRenderer(From("step")), (Calls{"step", "restart rooms", "remove dynamic sprites", "stop sounds", "collisions",
                                   "input", "screen camera", "pass Opaque", "draw image", "save icon", "scratch",
                                   "end world frame", "limit", "no depth target"}));
    // The request is taken back while it is handled; otherwise the next frame would restart again.
    EXPECT_EQ(gml::restart_requested.ToInt(), 0);
    EXPECT_EQ(g_music, (std::vector<std::string>{"Music/Kelvadu.ogg"}))
        << "working_directory + \"\\Kelvadu.mp3\" with the empty working directory";
    EXPECT_EQ(gml::g_globalTable.Get(gml::kGlobal_menu_flag_628)->ToInt(), 0);
    EXPECT_EQ(gml::g_globalTable.Get(300)->GetType(), gml::eGMLVarType_Undefined) << "the global table starts anew";
}

TEST_F(GameFrameTest, ARestartRequestedWhileAViewDrawsIsHandledAfterThatView)
{
    // The callback runs for views 0 and 2. The count is 1 only during the first, so the request is
    // made once and the single restart expected below is meaningful.
    world.onDraw = [] {
        if (std::count(g_log.begin(), g_log.end(), "draw objects") == 1)
            gml::restart_requested->AssignInt(1);
    };
    frame.Render();
    const size_t restart = IndexOf("restart rooms");
    // Stops the test if there was no restart, before the index is used to read the log.
    ASSERT_LT(restart, g_log.size());
    EXPECT_EQ(g_log[restart - 1], "draw objects");
    EXPECT_LT(restart, IndexOf("view 2")) << "before the next view";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "restart rooms"), 1);
}

TEST_F(GameFrameTest, EndRequestedAsksTheLoopToEndAfterTheFrame)
{
    world.onStep = [] { gml::end_requested->AssignInt(1); };
    frame.Render();
    EXPECT_TRUE(host.quitRequested);
    // The script's request is cleared once it has been passed on to the host, where it stays set.
    EXPECT_EQ(gml::end_requested.ToInt(), 0);
    EXPECT_TRUE(Logged("collisions")) << "the frame runs to its end";
    EXPECT_TRUE(Logged("input"));
    EXPECT_FALSE(Logged("draw image")) << "a quitting frame presents nothing new";
    EXPECT_EQ(g_log.back(), "no depth target");
}

TEST_F(GameFrameTest, ASurfaceTargetLeftSetIsResetBeforeTheImageIsPopped)
{
    // Imitates a step that sets a surface as target and never resets it. The flag is what lets
    // ResetSurfaceTarget pop it.
    world.onStep = [this] {
        // Static, so that the binding outlives the callback while the stack may still point to it.
        static Quelm::PRendering::PRenderTargetBinding surface{};
        stack.PushRenderTarget(&surface, nullptr, ViewportRect{0, 0, 64, 64});
        world.surfaceTargetSet = true;
    };
    EXPECT_EQ(frame.Render(), Quelm::PRESULT_OK);
    EXPECT_LT(IndexOf("surface target reset"), IndexOf("screen camera"));
    // With the surface left on top, popping the image would have removed the wrong entry; one
    // target and no viewport show that both came off.
    EXPECT_EQ(stack.GetTargetCount(), 1u);
    EXPECT_EQ(stack.GetViewportCount(), 0u);
    EXPECT_TRUE(Logged("draw image"));
}

TEST_F(GameFrameTest, RendersNothingBeforeLoadingHasEndedOrAfterExit)
{
    host.loadingDone = false;
    EXPECT_EQ(frame.Render(), Quelm::PRESULT_OK);
    // Compared with an empty log: not even a pass is begun on the renderer.
    EXPECT_EQ(g_log, Calls{});
    // Set back to true so that the exit alone accounts for the second empty log.
    host.loadingDone = true;
    host.exited = true;
    EXPECT_EQ(frame.Render(), Quelm::PRESULT_OK);
    EXPECT_EQ(g_log, Calls{}) << "nothing is drawn after exitApplication";
}

// What remains are the host's and the renderer's entries: no image is drawn and no world frame is
// ended, but the save icon, the limiter and the target clean-up still run.
TEST_F(GameFrameTest, WithoutAWorldTheFrameStillPresentsAndEnds)
{
    frame.SetWorld(nullptr);
    EXPECT_EQ(frame.Render(), Quelm::PRESULT_OK);
    EXPECT_EQ(From("pass Opaque"), (Calls{"pass Opaque", "save icon", "end", "scratch", "limit", "no depth target"}));
    EXPECT_EQ(stack.GetTargetCount(), 1u);
}

TEST_F(GameFrameTest, TheSplashFrameDrawsIntoTheCentredInternalArea)
{
    host.splashDone = false;
    // Taller than the internal image, so that centring gives an offset other than zero.
    host.windowHeight = 1024;
    ASSERT_TRUE(Letterbox::Compute(1280, 1024, host.letterbox));
    EXPECT_EQ(frame.Render(), Quelm::PRESULT_OK);
    EXPECT_EQ(renderer.lastViewport, (std::vector<int32_t>{0, 152, 1280, 720})) << "(1024 - 720) / 2";
    // Shorter than a game frame's ending: neither the scratch switch nor the depth target call
    // follows the limiter.
    EXPECT_EQ(From("pass Opaque"), (Calls{"pass Opaque", "splash", "save icon", "end", "limit"}));
    EXPECT_FALSE(Logged("step")) << "no game frame while the splash shows";

    g_log.clear();
    // An arbitrary result that has to come back from Render unchanged; the frame returns it before
    // it reaches the limiter.
    renderer.endResult = 7;
    EXPECT_EQ(frame.Render(), 7) << "a failed end of rendering is the hook's result";
    EXPECT_FALSE(Logged("limit"));
}

} // namespace
