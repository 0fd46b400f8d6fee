#pragma once

#include <memory>
#include <string>

#include "platform/GLContext.h"
#include "platform/PlatformTypes.h"

namespace Platform {

// The one game window. Created hidden; placing it shows it. Not resizable by the user.
class Window {
public:
    virtual ~Window() = default;

    virtual FrameExtents frameExtents() const = 0;
    // Moves the client area to rect (desktop coordinates), sizes it, gives the window a frame and shows it.
    virtual void placeWindowed(const Rect& clientRect) = 0;
    // Switches the display to a mode of that size and covers it. False leaves window and display as they were.
    virtual bool enterFullScreen(int32_t width, int32_t height) = 0;
    virtual void leaveFullScreen() = 0;
    // Keeps the mouse pointer inside the window, or lets it go.
    virtual void confineMouse(bool confine) = 0;
    // Shows or hides the mouse pointer while it is over the window.
    virtual void showCursor(bool show) = 0;
    // Queues a CloseRequested event, as the user closing the window does.
    virtual void requestClose() = 0;

    // A compatibility-profile context with the attributes the window was created with; null with error set
    // when the driver cannot make one.
    virtual std::unique_ptr<GLContext> createGLContext(std::string& error) = 0;
};

} // namespace Platform
