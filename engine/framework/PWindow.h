#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/base/PResult.h"
#include "engine/framework/PApplicationSettings.h"
#include "engine/framework/PDisplayMode.h"
#include "platform/System.h"

namespace Quelm::PFramework {

// What an event of the window means to the application.
enum class PWindowEvent {
    None,
    Resized,        // the settings hold the new client size; the application's resize is pending
    FocusGained,
    FocusLost,
    CloseRequested,
    DeviceArrival,  // pads are to be enumerated again
};

// The framework window and its GL context, over the platform's window. Main thread only; the context itself
// may be made current on other threads in turn.
class PWindow {
public:
    PWindow(Platform::System& system, PApplicationSettings& settings);
    ~PWindow();
    PWindow(const PWindow&) = delete;
    PWindow& operator=(const PWindow&) = delete;

    // Lists the display modes, creates the window with its GL context (current on this thread, swap interval
    // set), places it (full screen or centred), and confines the mouse. PRESULT_UNKNOWN_ERROR, with a message,
    // when no window or context can be made; before that, fallBack may set the settings to another window (and
    // return true) for one more try.
    PResult create(const char* title, const std::function<bool()>& fallBack = {});

    // Full screen at the closest display mode, or windowed and centred. True when the settings now hold the
    // new size (the application's resize is then pending); false when the display refused the mode and
    // nothing changed.
    bool applyDisplayMode(int32_t width, int32_t height, bool fullScreen);

    // Keeps the settings in step with the window and releases the mouse while minimised.
    PWindowEvent handleEvent(const Platform::Event& event);

    // Releases and deletes the context and destroys the window.
    void destroy();

    // Set by a device arrival and cleared by the read.
    bool takeDeviceArrival();

    Platform::System& getSystem() const { return m_system; }
    Platform::GLContext* getGLContext() const { return m_context.get(); }
    Platform::Window* getPlatformWindow() const { return m_window.get(); }
    const std::vector<PDisplayMode>& getDisplayModes() const { return m_displayModes; }

private:
    // The window and context the settings describe.
    PResult createFromSettings(const char* title);
    PResult createWindowAndContext(Platform::WindowDesc desc);

    Platform::System& m_system;
    PApplicationSettings& m_settings;
    std::vector<PDisplayMode> m_displayModes;
    std::unique_ptr<Platform::Window> m_window;
    std::unique_ptr<Platform::GLContext> m_context;
    bool m_deviceArrival = false;
};

} // namespace Quelm::PFramework
