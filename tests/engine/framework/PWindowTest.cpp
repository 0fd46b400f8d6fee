/*
 * Drives PWindow through create, handleEvent and destroy on Platform::NullSystem, whose fields set
 * the modes, frame and refusals beforehand and show the resulting window afterwards. The settings
 * are shared by reference in effect: create reads the wanted size from them, and a full-screen
 * switch or a resize writes the real size back. Messages go to a recorder, which lets a test
 * demand silence as well as a text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PWindow.h"
#include "platform/NullSystem.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

// Keeps the texts and drops the level, which is enough to tell silence from a report.
struct WindowRecorder : PTTYCallback {
    std::vector<std::string> messages;
    void print(int32_t, const char* text) override { messages.emplace_back(text); }
};

struct WindowFixture : testing::Test {
    Platform::NullSystem system;
    PApplicationSettings settings;
    WindowRecorder recorder;
    // Installed by the member initializer, after the recorder above has been constructed. The
    // destructor body puts the old callback back while the recorder still exists, so no message
    // can reach a dead object.
    PTTYCallback* previous = setTTYCallback(&recorder);
    ~WindowFixture() override { setTTYCallback(previous); }
};

TEST_F(WindowFixture, WindowedIsCentredInTheUsableBoundsAndConfinesTheMouse)
{
    system.bounds = {0, 30, 2560, 1410};
    system.frame = {3, 23, 3, 3};
    settings.m_width = 1280;
    settings.m_height = 720;
    PWindow window(system, settings);
    ASSERT_EQ(window.create("Title"), PRESULT_OK);

    EXPECT_EQ(system.window.title, "Title");
    EXPECT_FALSE(system.window.desc.borderless);
    EXPECT_EQ(system.window.desc.gl.msaaSamples, 4);
    EXPECT_EQ(system.window.desc.gl.depthBits, 24);
    EXPECT_TRUE(system.window.shown);
    EXPECT_FALSE(system.window.fullScreen);
    // Outer 1286 by 746 centred at (1280 - 643, 30 + 705 - 373), the client area inside the frame.
    EXPECT_EQ(system.window.clientRect.x, 637 + 3);
    EXPECT_EQ(system.window.clientRect.y, 362 + 23);
    EXPECT_EQ(system.window.clientRect.width, 1280);
    EXPECT_TRUE(system.window.confined);
    EXPECT_NE(window.getGLContext(), nullptr);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(WindowFixture, FullScreenSnapsToTheClosestModeAndStoresIt)
{
    // The wanted 1000 by 700 is off by 24 and 68 from 1024 by 768, against 200 and 100 from 800 by
    // 600 and 280 and 20 from 1280 by 720.
    system.modes = {{800, 600, 32}, {1024, 768, 32}, {1280, 720, 32}};
    settings.m_width = 1000;
    settings.m_height = 700;
    settings.m_fullScreen = 1;
    PWindow window(system, settings);
    ASSERT_EQ(window.create("Title"), PRESULT_OK);
    EXPECT_TRUE(system.window.desc.borderless);
    EXPECT_EQ(system.window.desc.width, 1024) << "created at the snapped size";
    EXPECT_TRUE(system.window.fullScreen);
    EXPECT_EQ(settings.m_width, 1024);
    EXPECT_EQ(settings.m_height, 768);
    EXPECT_EQ(window.getDisplayModes().size(), 3u);
}

TEST_F(WindowFixture, RefusedFullScreenChangesNothing)
{
    system.modes = {{1024, 768, 32}};
    // A near mode is on offer, so the refusal alone keeps the window out of full screen. The
    // snapped size may reach the settings only once the switch has succeeded.
    system.refuseFullScreen = true;
    settings.m_width = 1000;
    settings.m_height = 700;
    settings.m_fullScreen = 1;
    PWindow window(system, settings);
    ASSERT_EQ(window.create("Title"), PRESULT_OK) << "the run goes on in the window as created";
    EXPECT_FALSE(system.window.fullScreen);
    EXPECT_EQ(settings.m_width, 1000) << "the size is not updated";
    EXPECT_EQ(settings.m_height, 700);
}

TEST_F(WindowFixture, RefusedMultisamplingFallsBackSilentlyToANewWindowWithout)
{
    for (const bool atWindow : {false, true}) {
        SCOPED_TRACE(atWindow ? "refused by the window (EGL)" : "refused by the context (GLX)");
        system.windowsCreated = 0;
        system.maxMsaaSamples = 0;
        // A refusal at window creation leaves no window behind, so one gets counted. A refusal at
        // the context comes when the first window already exists, and it has to be replaced: two.
        system.refuseSamplesAtWindow = atWindow;
        settings.m_msaaSamples = 8;
        PWindow window(system, settings);
        ASSERT_EQ(window.create("Title"), PRESULT_OK);
        EXPECT_EQ(system.windowsCreated, atWindow ? 1 : 2) << "the framebuffer is fixed with the window";
        EXPECT_EQ(system.window.desc.gl.msaaSamples, 0);
        EXPECT_EQ(window.getGLContext()->msaaSamples(), 0);
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(settings.m_msaaSamples, 8) << "the settings keep what was asked";
    }
}

TEST_F(WindowFixture, NoContextEvenWithoutMultisamplingFails)
{
    // A limit of 0 still admits a context without samples; -1 refuses that one too.
    system.maxMsaaSamples = -1;
    settings.m_msaaSamples = 0;
    PWindow window(system, settings);
    EXPECT_EQ(window.create("Title"), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(system.windowsCreated, 1) << "no retry without multisampling to fall back from";
    EXPECT_FALSE(system.window.exists);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(recorder.messages[0].rfind("Unable to create a window with an OpenGL compatibility-profile context", 0), 0u);
}

TEST_F(WindowFixture, EventsKeepTheSettingsInStep)
{
    PWindow window(system, settings);
    ASSERT_EQ(window.create("Title"), PRESULT_OK);

    EXPECT_EQ(window.handleEvent({Platform::EventKind::Minimised, 0, 0}), PWindowEvent::None);
    EXPECT_FALSE(system.window.confined) << "a minimised window lets the mouse go";
    EXPECT_EQ(window.handleEvent({Platform::EventKind::Resized, 800, 600}), PWindowEvent::Resized);
    EXPECT_EQ(settings.m_width, 800);
    EXPECT_EQ(settings.m_height, 600);
    EXPECT_FALSE(system.window.confined) << "restoring does not confine it again";

    // The arrival is kept as a flag beside the returned event: handleEvent sets it, and
    // takeDeviceArrival reports and clears it.
    EXPECT_FALSE(window.takeDeviceArrival());
    EXPECT_EQ(window.handleEvent({Platform::EventKind::DeviceArrival, 0, 0}), PWindowEvent::DeviceArrival);
    EXPECT_TRUE(window.takeDeviceArrival());
    EXPECT_FALSE(window.takeDeviceArrival()) << "taken once";

    // The request travels through the system's event queue as a single event. Handling it only
    // reports the wish to close; the test destroys the window itself.
    window.getPlatformWindow()->requestClose();
    Platform::Event event;
    ASSERT_TRUE(system.pollEvent(event));
    EXPECT_EQ(window.handleEvent(event), PWindowEvent::CloseRequested);
    EXPECT_FALSE(system.pollEvent(event));

    window.destroy();
    EXPECT_FALSE(system.window.exists);
    EXPECT_EQ(window.getGLContext(), nullptr);
}

} // namespace
