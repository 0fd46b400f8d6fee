#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/gl/PDrawIndices.h"
#include "engine/gl/PRenderInterfaceGL.h"

namespace Platform {
class GLContext;
class Window;
} // namespace Platform

namespace Quelm::PGeometry {
class PDataBlockGL;
class PIndexDataBlockGL;
} // namespace Quelm::PGeometry

namespace Quelm::PRendering {

class PRenderTarget;
class PTexture2D;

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

// The GL device, one per process. Every call that touches GL needs the context current on the calling thread:
// the render thread while it executes commands, any other thread inside the render-context lock.
class PRenderInterface : public PRenderInterfaceGL {
public:
    static PRenderInterface& getInstance();

    // Fills the GL entry-point table with the context current on the calling thread; 0 at once when done.
    // 23 when buffer or framebuffer objects are missing.
    static PResult loadGLExtensions(Platform::GLContext& context);
    // True when the driver's own glBindSampler was found.
    static bool samplerObjectsSupported();

    // With a device: loads the entry points (their error is returned at once), adopts the window's context
    // (SDL gives one per window) and makes it current, and leaves GL in its initial state. Without one (or
    // with no context) it keeps no window and needs no GL.
    PResult initialize(const PRenderDevice* device);
    // Deletes the streaming buffers and the shader context, releases the GL context from the calling thread and
    // forgets it. The table is emptied too: the platform may unload the GL library with its last window.
    void shutdown();

    // One attempt: a failure prints a message and leaves nothing current (a retry loop would hang).
    PResult makeContextCurrent();
    PResult releaseContext();
    Platform::GLContext* getContext() const { return m_glContext; }

    // Frame operations.
    void setViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    void setScissor(int32_t x, int32_t y, int32_t width, int32_t height);
    bool unbindRenderTargets();
    PResult unbindRenderTargetsResult();
    void setClearColor(float red, float green, float blue, float alpha);
    void setClearColorPacked(uint32_t argb);
    void setClearColorPacked64(uint64_t value);
    void setClearDepth(float depth);
    void setClearStencil(int32_t value);
    // Bit 0 colour, bit 1 depth, bit 3 stencil; the clear colour and depth are set in any case.
    bool clear(uint32_t flags);
    bool swapBuffers();
    // The viewport's size and the row size of an RGB capture of it. 21 before a context exists.
    PResult getCaptureSize(int32_t& width, int32_t& height, int32_t& rowSize) const;
    // The viewport as RGB bytes, rows bottom-up, each padded to getCaptureSize's row size. 1 for a null
    // buffer, 21 before a context exists.
    PResult readPixels(void* buffer) const;
    void resizeBackBuffer(uint32_t width, uint32_t height);
    PResult insertStringMarker(const char* text);
    PResult insertStringMarkerCopy(const char* text);
    PResult insertEndMarker();

    PRenderRect getViewport() const { return {m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]}; }
    PRenderRect getScissor() const { return {m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]}; }
    int32_t getWidth() const { return int32_t(m_backBufferColour.m_width); }
    int32_t getHeight() const { return int32_t(m_backBufferColour.m_height); }

    // 3 bytes per pixel, rounded up to a multiple of 4.
    static int32_t captureRowSize(int32_t width) { return (width * 3 + 3) & ~3; }

    // Render targets (PRenderInterfaceTargets.cpp). Slots 0 to 3 are colour attachments, slot 4 depth-stencil;
    // a null binding empties the slot. A slot that was bound is finished first: a multisampled target resolved
    // into its texture, the texture's mipmaps regenerated. 5 for a slot or index out of range.
    PResult setRenderTarget(const PRenderTargetBinding* binding, uint32_t slot);
    PResult setColorTarget(const PRenderTargetBinding* binding, uint32_t index);
    PResult setDepthStencilTarget(const PRenderTargetBinding* binding);
    // A target being freed leaves every slot and selection that holds it, unfinished (no GL call): nothing is
    // left to resolve or regenerate into it. Called by the target's destructor once the render thread is idle.
    void forgetRenderTarget(const PRenderTarget* target);
    // Attaches the selected targets to the first framebuffer (or binds the window's with none selected). 5 for
    // a target that does not fit its slot or the others, and for an incomplete framebuffer.
    PResult bindRenderTargets();
    // bindRenderTargets then clear; on failure the targets are unbound and false returned.
    bool bindRenderTargetsAndClear(uint32_t flags);
    // Copies: 5 while a frame is open; 23 without framebuffer blits.
    PResult copyRenderTarget(const PRenderTargetBinding* destination, PRenderTarget* source, uint32_t filter);
    PResult copyRenderTarget(PTexture2D* destination, PRenderTarget* source, uint32_t filter);
    PResult resolveMultisample(PRenderTarget* destination, PRenderTarget* source);
    PResult blitTexture(PTexture2D* destination, PTexture2D* source, uint32_t filter);
    PResult copyFramebufferToTexture(PTexture2D* texture);

    // Buffer objects, bound through the binding cache.
    void bindVertexBuffer(uint32_t name);
    void bindIndexBuffer(uint32_t name);
    void bindPixelBuffer(uint32_t name);
    uint32_t createVertexBuffer(uint32_t bytes);
    uint32_t createIndexBuffer(uint32_t bytes);
    void* mapVertexBuffer(uint32_t name, uint32_t access);
    void* mapIndexBuffer(uint32_t name, uint32_t access);
    // Only with glMapBufferRange (null otherwise).
    void* mapVertexBufferRange(uint32_t name, int32_t offset, int32_t length, uint32_t access);
    void unmapVertexBuffer(uint32_t name);
    void unmapIndexBuffer(uint32_t name);
    uint32_t createPixelBuffer(uint32_t bytes);
    // Orphans the staging buffer at `bytes` and maps it write-only; it stays bound after the unmap, so that
    // the next texture upload reads from it.
    void* mapPixelBuffer(uint32_t name, uint32_t bytes);
    void unmapPixelBuffer(uint32_t name);
    void deletePixelBuffer(uint32_t name);

    // Streaming buffers.
    void mapStreamBuffers(uint32_t pair);
    PResult unmapStreamBuffers(uint32_t pair);
    // Places one draw's generated blocks in the mapped streaming buffers of the current pair; 13 (nothing
    // changed) when they do not fit, 1 for a null block array with a count.
    PResult reserveStreamData(PGeometry::PDataBlockGL* const* vertexBlocks, uint32_t count,
                              PGeometry::PIndexDataBlockGL* indexBlock);

    // Draws: primitives 0 to 4 are points, lines, triangles, strips and fans; 5 point sprites.
    bool drawArrays(uint32_t primitive, int32_t first, int32_t count);
    // The indices as the draw recorded them; the block gives its GL buffer at the slot and its offset there.
    bool drawIndexed(uint32_t primitive, int32_t count, const PDrawIndices& indices);
    // One plain draw per instance, each after the per-instance streams' parameters took that instance's element.
    // 0 instances draw nothing (true); false when a draw failed.
    bool drawArraysInstanced(uint32_t primitive, int32_t first, int32_t count, uint32_t instances);
    bool drawIndexedInstanced(uint32_t primitive, int32_t count, const PDrawIndices& indices, uint32_t instances);
    // A pass drawn without a mesh is not supported by this back end.
    PResult drawPrimitive();

    // Render-state setters: each sends its state at once and keeps the default record equal to it.
    PResult setBlendFunc(bool enable, uint32_t source, uint32_t destination);
    PResult setBlendFuncSeparate(bool enable, uint32_t sourceColour, uint32_t destinationColour, uint32_t sourceAlpha,
                                 uint32_t destinationAlpha);
    PResult setBlendColor(float red, float green, float blue, float alpha);
    PResult setBlendEquation(uint32_t colour, uint32_t alpha);
    PResult setAlphaFunc(bool enable, uint32_t function, float reference);
    PResult setAlphaToCoverage(bool enable);
    PResult setDepthTest(bool enable, uint32_t function);
    PResult setDepthWrite(bool enable);
    PResult setColorMask(bool red, bool green, bool blue, bool alpha);
    PResult setCullMode(uint32_t mode);
    PResult setPolygonMode(uint32_t mode);
    PResult setPolygonOffset(bool enable, float factor, float units);
    PResult setPointSize(float size);
    PResult setLineWidth(float width);
    PResult setPointSpriteMask(uint32_t mask);
    PResult setStencil(bool enable, uint32_t frontFunction, int32_t frontReference, uint32_t frontFunctionMask,
                       uint32_t frontFail, uint32_t frontDepthFail, uint32_t frontDepthPass, uint32_t frontWriteMask,
                       uint32_t backFunction, int32_t backReference, uint32_t backFunctionMask, uint32_t backFail,
                       uint32_t backDepthFail, uint32_t backDepthPass, uint32_t backWriteMask);
    PResult setDepthBounds(bool enable, float minimum, float maximum);

private:
    PRenderInterface() = default;
    PRenderInterface(const PRenderInterface&) = delete;
    PRenderInterface& operator=(const PRenderInterface&) = delete;

    void initialState();
    // Points every active instanced node at its first element; then, per instance, sends each node's element.
    void resetInstancedNodes();
    void stepInstancedNodes();
    // The multisample renderbuffer of a target, made on first use; 5 when GL refuses the format.
    PResult ensureMultisampleBuffer(PRenderTarget& target);
    void finishBoundTarget(PRenderTargetSlot& slot);
};

} // namespace Quelm::PRendering
