/*
 * Makes the platform window and its GL context from the shared application settings, and writes
 * the size in effect back to those settings. create() lists the display modes first, because both
 * the window description and applyDisplayMode() pick a full-screen size from that list; it then
 * makes the window and context, and places the window last. handleEvent() translates platform
 * events for the message loop. destroy() may run more than once, since it tests the context and
 * leaves both pointers null.
 */
#include "engine/framework/PWindow.h"

#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PWindowGeometry.h"

namespace Quelm::PFramework {

PWindow::PWindow(Platform::System& system, PApplicationSettings& settings) : m_system(system), m_settings(settings)
{
}

PWindow::~PWindow() { destroy(); }

PResult PWindow::create(const char* title, const std::function<bool()>& fallBack)
{
    m_displayModes = selectDisplayModes(m_system.displayModes());
    PResult result = createFromSettings(title);
    // createFromSettings() reads the settings afresh, so whatever the hook changed in them takes
    // effect in the second try.
    if (result != PRESULT_OK && fallBack && fallBack())
        result = createFromSettings(title);
    if (result != PRESULT_OK)
        return result;

    // Too few colour bits are only reported; the run goes on with the format it got.
    if (m_context->colourBits() < m_settings.m_colourBits)
        ttyPrintf(PTTY_ERROR,
                  "Unable to get sufficient color depth in GL render context for %d-bit rendering - got %d-bit pixel "
                  "format.\n",
                  m_settings.m_colourBits, m_context->colourBits());
    m_context->setSwapInterval(m_settings.m_vsync ? 1 : 0);

    applyDisplayMode(m_settings.m_width, m_settings.m_height, m_settings.m_fullScreen != 0);
    m_window->confineMouse(true);
    return PRESULT_OK;
}

PResult PWindow::createFromSettings(const char* title)
{
    Platform::WindowDesc desc;
    desc.title = title ? title : "";
    desc.width = m_settings.m_width;
    desc.height = m_settings.m_height;
    desc.borderless = m_settings.m_fullScreen != 0;
    // Only the description takes the closest mode here; the settings keep the requested size until
    // applyDisplayMode() writes it back.
    if (desc.borderless)
        findClosestDisplayMode(m_displayModes, desc.width, desc.height);
    desc.gl.colourBits = m_settings.m_colourBits;
    desc.gl.alphaBits = m_settings.m_alphaBits;
    desc.gl.depthBits = m_settings.m_depthBits;
    desc.gl.stencilBits = m_settings.m_stencilBits;
    desc.gl.msaaSamples = m_settings.m_msaaSamples > 0 ? m_settings.m_msaaSamples : 0;

    return createWindowAndContext(desc);
}

PResult PWindow::createWindowAndContext(Platform::WindowDesc desc)
{
    std::string error;
    // The framebuffer is fixed with the window, and a driver refuses a multisampled one either when the window
    // is made (EGL) or when its context is (GLX): both mean a new window without multisampling. The fallback is
    // silent, as the run is fine without it.
    for (;;) {
        m_window = m_system.createWindow(desc, error);
        if (m_window)
            m_context = m_window->createGLContext(error);
        if (m_context)
            break;
        // A window whose context failed is dropped before the next one is made, as its framebuffer
        // cannot be changed.
        m_window.reset();
        // At most two passes: with 4 samples requested, the first failure retries with 0, and a
        // failure at 0 ends the loop with the last error text.
        if (desc.gl.msaaSamples == 0) {
            ttyPrintf(PTTY_ERROR, "Unable to create a window with an OpenGL compatibility-profile context: %s\n",
                      error.c_str());
            return PRESULT_UNKNOWN_ERROR;
        }
        desc.gl.msaaSamples = 0;
    }
    if (!m_context->makeCurrent()) {
        ttyPrintf(PTTY_ERROR, "Unable to make the OpenGL context current\n");
        // Leaves no half-made window behind, so a further try from create() starts with both
        // pointers null.
        destroy();
        return PRESULT_UNKNOWN_ERROR;
    }
    return PRESULT_OK;
}

bool PWindow::applyDisplayMode(int32_t width, int32_t height, bool fullScreen)
{
    if (!m_window)
        return false;
    if (fullScreen) {
        findClosestDisplayMode(m_displayModes, width, height);
        if (!m_window->enterFullScreen(width, height))
            return false;
    } else {
        // m_fullScreen is read as the state before this call and is not written here: a caller
        // that cleared it beforehand would skip leaveFullScreen().
        if (m_settings.m_fullScreen)
            m_window->leaveFullScreen();
        m_window->placeWindowed(
            computeWindowedClientRect(m_system.usableBounds(), width, height, m_window->frameExtents()));
    }
    m_settings.m_width = width;
    m_settings.m_height = height;
    return true;
}

PWindowEvent PWindow::handleEvent(const Platform::Event& event)
{
    switch (event.kind) {
    case Platform::EventKind::CloseRequested:
        return PWindowEvent::CloseRequested;
    case Platform::EventKind::FocusGained:
        return PWindowEvent::FocusGained;
    case Platform::EventKind::FocusLost:
        return PWindowEvent::FocusLost;
    case Platform::EventKind::Minimised:
        // Restoring does not confine the mouse again.
        if (m_window)
            m_window->confineMouse(false);
        return PWindowEvent::None;
    case Platform::EventKind::Resized:
        m_settings.m_width = event.width;
        m_settings.m_height = event.height;
        return PWindowEvent::Resized;
    case Platform::EventKind::DeviceArrival:
        // The flag stays set until takeDeviceArrival() reads it, apart from the event returned
        // now; several arrivals before that read count as one.
        m_deviceArrival = true;
        return PWindowEvent::DeviceArrival;
    }
    return PWindowEvent::None;
}

void PWindow::destroy()
{
    // The context was made from the window, so it is released and deleted before the window goes.
    if (m_context)
        m_context->release();
    m_context.reset();
    m_window.reset();
}

bool PWindow::takeDeviceArrival()
{
    const bool arrived = m_deviceArrival;
    m_deviceArrival = false;
    return arrived;
}

} // namespace Quelm::PFramework
