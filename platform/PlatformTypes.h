#pragma once

#include <cstdint>

namespace Platform {

// A display mode as the video driver reports it.
struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
};

// A rectangle in desktop coordinates (y grows downwards).
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What the window manager adds around the client area; all 0 when it does not say.
struct FrameExtents {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The framebuffer a window is made with. It is fixed when the window is created (X11 chooses the visual then),
// so asking for other attributes means a new window.
struct GLAttributes {
    int32_t colourBits = 24;
    int32_t alphaBits = 8;
    int32_t depthBits = 24;
    int32_t stencilBits = 8;
    int32_t msaaSamples = 0; // 0 or less: no multisampling
};

struct WindowDesc {
    const char* title = "";
    int32_t width = 0;
    int32_t height = 0;
    bool borderless = false; // the full-screen style: no frame
    GLAttributes gl;
};

enum class EventKind {
    CloseRequested, // the user or requestClose asked the window to close
    FocusGained,
    FocusLost,
    Minimised,
    Resized,        // client size in width, height (also after a restore)
    DeviceArrival,  // a joystick or game controller was plugged in
};

struct Event {
    EventKind kind = EventKind::CloseRequested;
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace Platform
