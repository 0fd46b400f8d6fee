/*
 * Answers the platform interface with no window system behind it. createWindow hands out a window
 * that writes placement, mouse and cursor requests straight into the system's public record, and
 * that window hands out a context that remembers only its attributes. requestClose feeds the same
 * queue that pollEvent drains, so a close request comes back in its turn among the scripted
 * events. The window keeps a reference to its system, which therefore has to outlive it.
 */
#include "platform/NullSystem.h"

namespace Platform {

namespace {

class NullGLContext : public GLContext {
public:
    explicit NullGLContext(const GLAttributes& attributes) : m_attributes(attributes) {}
    bool makeCurrent() override { return true; }
    bool isCurrent() const override { return true; }
    void release() override {}
    void swapBuffers() override {}
    // Intervals other than 0 and 1, such as -1 or 2, are refused, which lets a test reach the
    // caller's fallback.
    bool setSwapInterval(int32_t interval) override { return interval == 0 || interval == 1; }
    void* getProcAddress(const char*) override { return nullptr; }
    int32_t colourBits() const override { return m_attributes.colourBits; }
    int32_t msaaSamples() const override { return m_attributes.msaaSamples > 0 ? m_attributes.msaaSamples : 0; }

private:
    GLAttributes m_attributes;
};

class NullWindow : public Window {
public:
    explicit NullWindow(NullSystem& system) : m_system(system) {}
    ~NullWindow() override { m_system.window.exists = false; }

    FrameExtents frameExtents() const override { return m_system.frame; }
    void placeWindowed(const Rect& clientRect) override
    {
        m_system.window.clientRect = clientRect;
        m_system.window.fullScreen = false;
        m_system.window.shown = true;
    }
    bool enterFullScreen(int32_t width, int32_t height) override
    {
        if (m_system.refuseFullScreen)
            return false;
        m_system.window.clientRect = Rect{0, 0, width, height};
        m_system.window.fullScreen = true;
        m_system.window.shown = true;
        return true;
    }
    void leaveFullScreen() override { m_system.window.fullScreen = false; }
    void confineMouse(bool confine) override { m_system.window.confined = confine; }
    void showCursor(bool show) override { m_system.window.cursorShown = show; }
    void requestClose() override { m_system.events.push_back(Event{EventKind::CloseRequested, 0, 0}); }
    std::unique_ptr<GLContext> createGLContext(std::string& error) override
    {
        const GLAttributes& gl = m_system.window.desc.gl;
        // The sample limit applies here or in createWindow, depending on refuseSamplesAtWindow,
        // and not in both. With a limit of 16, a request for 16 passes and one for 17 fails.
        if (!m_system.refuseSamplesAtWindow && gl.msaaSamples > m_system.maxMsaaSamples) {
            error = "no framebuffer with that many samples";
            return nullptr;
        }
        return std::make_unique<NullGLContext>(gl);
    }

private:
    NullSystem& m_system;
};

} // namespace

std::unique_ptr<Window> NullSystem::createWindow(const WindowDesc& desc, std::string& error)
{
    if (refuseSamplesAtWindow && desc.gl.msaaSamples > maxMsaaSamples) {
        error = "no framebuffer configuration with that many samples";
        return nullptr;
    }
    // A side equal to the limit still passes. Both refusals return before the record is touched,
    // so it goes on describing the previous window.
    if (largestWindowSide >= 0 && (desc.width > largestWindowSide || desc.height > largestWindowSide)) {
        error = "Window is too large.";
        return nullptr;
    }
    window = WindowRecord{};
    window.exists = true;
    window.desc = desc;
    window.title = desc.title ? desc.title : "";
    // Points the copied description at the record's own string, because the caller's title need
    // not live as long as the record.
    window.desc.title = window.title.c_str();
    window.clientRect = Rect{0, 0, desc.width, desc.height};
    ++windowsCreated;
    return std::make_unique<NullWindow>(*this);
}

bool NullSystem::pollEvent(Event& event)
{
    if (events.empty())
        return false;
    event = events.front();
    events.pop_front();
    return true;
}

} // namespace Platform
