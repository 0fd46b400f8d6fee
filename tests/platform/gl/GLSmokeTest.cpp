// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets): a real window with a Mesa context.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/framework/PWindow.h"
#include "platform/System.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

constexpr GLenum kContextProfileMask = 0x9126;          // GL_CONTEXT_PROFILE_MASK
constexpr GLint kCompatibilityProfileBit = 0x00000002;  // GL_CONTEXT_COMPATIBILITY_PROFILE_BIT

using GetString = const GLubyte* (*)(GLenum);
using GetIntegerv = void (*)(GLenum, GLint*);

// Needs the context current on the calling thread. A missing entry point or a null result becomes
// an empty string, which callers test for, since a std::string must not be built from null.
std::string glString(Platform::GLContext& context, GLenum name)
{
    auto getString = reinterpret_cast<GetString>(context.getProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

struct GLFixture : testing::Test {
    void SetUp() override
    {
        system = Platform::createSdlSystem(error);
        ASSERT_NE(system, nullptr) << "SDL video: " << error;
    }
    std::string error;
    // The tests' windows are locals holding a reference to this system; they go out of scope
    // before the fixture frees it.
    std::unique_ptr<Platform::System> system;
};

TEST_F(GLFixture, WindowWithCompatibilityContextClosesOnRequest)
{
    PApplicationSettings settings;
    settings.m_width = 640;
    settings.m_height = 480;
    PWindow window(*system, settings);
    ASSERT_EQ(window.create("TarvockGL smoke test"), PRESULT_OK);
    Platform::GLContext& context = *window.getGLContext();

    const std::string version = glString(context, GL_VERSION);
    std::printf("GL_VERSION: %s\nGL_RENDERER: %s\n", version.c_str(), glString(context, GL_RENDERER).c_str());
    RecordProperty("GL_VERSION", version);
    ASSERT_FALSE(version.empty());
    // Compares the first character only: a version starting "4.5" passes because '4' is not below
    // '2'.
    EXPECT_GE(version[0], '2') << version;

    auto getIntegerv = reinterpret_cast<GetIntegerv>(context.getProcAddress("glGetIntegerv"));
    ASSERT_NE(getIntegerv, nullptr);
    // Starts at 0 so that a driver that rejects the query, and so writes nothing, fails the check
    // below.
    GLint profile = 0;
    getIntegerv(kContextProfileMask, &profile);
    EXPECT_TRUE(profile & kCompatibilityProfileBit) << "luminance formats, alpha test and client arrays need it";
    EXPECT_TRUE(context.setSwapInterval(0));
    context.swapBuffers();

    // The render thread takes the context after the main thread releases it, and gives it back.
    context.release();
    // Stays empty if the thread cannot take the context, and then differs from version, which is
    // known not to be empty.
    std::string fromThread;
    // A context can be current on only one thread at a time, so each side releases it before the
    // other takes it.
    std::thread render([&] {
        if (context.makeCurrent()) {
            fromThread = glString(context, GL_VERSION);
            context.release();
        }
    });
    // The join also makes it safe to read fromThread here.
    render.join();
    EXPECT_EQ(fromThread, version) << "the context is current on another thread";
    ASSERT_TRUE(context.makeCurrent());

    window.getPlatformWindow()->requestClose();
    Platform::Event event;
    bool closed = false;
    // The request may not arrive on the first poll. The limit of 100 rounds makes a lost request a
    // failure instead of a hang, and closed stays set whatever events follow.
    for (int i = 0; i < 100 && !closed; ++i) {
        while (system->pollEvent(event))
            closed = closed || window.handleEvent(event) == PWindowEvent::CloseRequested;
    }
    EXPECT_TRUE(closed) << "a close request comes back through the event pump";
    window.destroy();
}

TEST_F(GLFixture, UnavailableMultisamplingFallsBackToAPlainContext)
{
    PApplicationSettings settings;
    settings.m_width = 320;
    settings.m_height = 200;
    settings.m_msaaSamples = 64; // more samples than Mesa's software renderer offers
    PWindow window(*system, settings);
    ASSERT_EQ(window.create("TarvockGL smoke test"), PRESULT_OK);
    // The context must report fewer samples than the 64 requested, and the string query shows that
    // it is usable.
    EXPECT_LT(window.getGLContext()->msaaSamples(), 64);
    EXPECT_FALSE(glString(*window.getGLContext(), GL_VERSION).empty());
}

TEST_F(GLFixture, HeadlessDriverReportsNoDesktop)
{
    // CTest runs this on the offscreen driver, whose made-up 1024 x 768 desktop is no display.
    const Platform::DisplayMode desktop = system->desktopMode();
    // Zero by zero stands for no known desktop, so the made-up size must not come through.
    EXPECT_EQ(desktop.width, 0);
    EXPECT_EQ(desktop.height, 0);
}

} // namespace
