#pragma once

#include <cstdint>

namespace Platform {

// An OpenGL compatibility-profile context on one window. It can be made current on any one thread at a time:
// the main, loading and render threads take it in turn, each releasing it before the next makes it current.
class GLContext {
public:
    virtual ~GLContext() = default;

    // Makes the context current on the calling thread; false (with nothing current) when that fails.
    virtual bool makeCurrent() = 0;
    // True when this context is current on the calling thread.
    virtual bool isCurrent() const = 0;
    // Leaves no context current on the calling thread.
    virtual void release() = 0;
    virtual void swapBuffers() = 0;
    // 1 waits for the vertical blank, 0 does not. False when the driver refuses.
    virtual bool setSwapInterval(int32_t interval) = 0;
    // A GL entry point by name, or null; needs the context current on the calling thread.
    virtual void* getProcAddress(const char* name) = 0;

    // What the framebuffer turned out to have.
    virtual int32_t colourBits() const = 0;
    virtual int32_t msaaSamples() const = 0;
};

} // namespace Platform
