#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Platform {
class GLContext;
class Window;
} // namespace Platform

namespace Quelm::PRendering {

// What the window layer hands the render interface: the window, its GL context and its client size.
struct PRenderDevice {
    Platform::Window* m_window = nullptr;
    Platform::GLContext* m_context = nullptr;
    int32_t m_clientWidth = 0;
    int32_t m_clientHeight = 0;
};

struct PRenderRect {
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool operator==(const PRenderRect&) const = default;
};

// The GL device wrapper, one per process. Every call that touches GL needs the render lock
// (PRenderContextLock), which makes this interface's context current on the caller's thread.
class PRenderInterface {
public:
    static PRenderInterface& getInstance();

    // With a device it loads the GL entry points (23 when some are missing), adopts the
    // window's context (SDL gives one context per window, so there is no second context to make), makes it
    // current, sets the viewport to the client rectangle and creates the two streaming buffers; with none it
    // forgets any window and context and needs no GL.
    PResult initialize(const PRenderDevice* device);
    // Deletes the buffers, releases the context from the calling thread and forgets it.
    void terminate();

    // The window's new client size; the viewport is the renderer's to set.
    void setSize(int32_t width, int32_t height);
    int32_t getWidth() const { return m_size.m_width; }
    int32_t getHeight() const { return m_size.m_height; }

    // The current viewport's size and the row size of an RGB capture of it. 21 before a context exists.
    PResult getCaptureSize(int32_t& width, int32_t& height, int32_t& rowSize) const;
    // The current viewport as RGB bytes, rows bottom-up, each row padded to a multiple of 4. 1 for a null
    // buffer, 21 before a context exists.
    PResult readPixels(void* buffer) const;

    // What the render thread executes.
    void setViewport(const PRenderRect& viewport);
    void clear(float red, float green, float blue, float alpha);
    void swapBuffers();

    // The cluster loader's shared index and vertex buffers and its texture staging buffer (GL_STATIC_DRAW, no
    // data). Creation gives the GL name, 0 when GL generated none; a map gives null when GL gives no pointer.
    // Each call binds its buffer to its target first.
    uint32_t createIndexBuffer(uint32_t size);
    void* mapIndexBuffer(uint32_t buffer, uint32_t access);
    void unmapIndexBuffer(uint32_t buffer);
    uint32_t createVertexBuffer(uint32_t size);
    void* mapVertexBuffer(uint32_t buffer, uint32_t access);
    void unmapVertexBuffer(uint32_t buffer);
    uint32_t createPixelBuffer(uint32_t size);
    // Orphans the staging buffer at `size` bytes (GL_STREAM_DRAW) and maps it write-only. It stays bound after
    // the unmap, so that the next texture upload reads from it.
    void* mapPixelBuffer(uint32_t buffer, uint32_t size);
    void unmapPixelBuffer(uint32_t buffer);
    // Deletes the staging buffer, which also unbinds it.
    void releasePixelBuffer(uint32_t buffer);

    const PRenderRect& getViewport() const { return m_viewport; }
    Platform::GLContext* getContext() const { return m_context; }

    // 3 bytes per pixel, rounded up to a multiple of 4.
    static int32_t captureRowSize(int32_t width) { return (width * 3 + 3) & ~3; }

    // Sizes of the vertex and index streaming buffers; the application copies its settings here first.
    int32_t m_renderBufferSize1 = 0x100000;
    int32_t m_renderBufferSize2 = 0x40000;

    float m_maxAnisotropy = 0.0f; // 0 without anisotropic filtering
    int32_t m_maxTextureSize = 0;
    int32_t m_maxTextureImageUnits = 0;

private:
    PRenderInterface() = default;

    Platform::Window* m_window = nullptr;
    Platform::GLContext* m_context = nullptr;
    PRenderRect m_size;      // the window's client size (x and y stay 0)
    PRenderRect m_viewport;  // the viewport GL has now
    uint32_t m_buffers[2] = {};
};

} // namespace Quelm::PRendering
