/*
 * Wraps an OpenGL context: it starts and ends the device, keeps viewport, clear values and buffer
 * bindings, fills buffers, draws and sets fixed-function state. initialize() loads the entry
 * points first, since the GL calls after it go through that table. For streamed geometry,
 * mapStreamBuffers() opens one of two buffer pairs, reserveStreamData() deals out parts of it to
 * data blocks, and unmapStreamBuffers() closes it before draws read it. Bindings and rectangles
 * are cached to skip repeated GL calls, and the render-state setters also write
 * defaultRenderState(), from which clear() puts back the masks it opened. GL work needs the
 * context current on the calling thread.
 */
#include "engine/gl/PRenderInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDefaultRenderStateGL.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PStencilRoutinesGL.h"
#include "engine/gl/PVertexAttributeFormatGL.h"
#include "platform/CgImplementation.h"
#include "platform/GLContext.h"

namespace Quelm::PRendering {

namespace {

namespace Cg = Platform::Cg;

// Indexed by the primitive number of the draw calls. Entries 0 and 5 are both GL_POINTS; for
// number 5 the draw calls also switch GL_POINT_SPRITE on around the draw.
const GLenum kPrimitives[] = {GL_POINTS, GL_LINES, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_POINTS};
constexpr uint32_t kPointSprites = 5;

// The order is not GL's own: index 2 is GL_LEQUAL (0x203) and index 3 is GL_EQUAL (0x202). The
// setters therefore record the looked-up value less GL_NEVER (0x200), so index 2 is stored as 3;
// the plain index must not go into the state record.
const GLenum kCompareFunctions[] = {GL_NEVER, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kBlendFactors[] = {GL_ZERO,
                                GL_ONE,
                                GL_SRC_COLOR,
                                GL_ONE_MINUS_SRC_COLOR,
                                GL_DST_COLOR,
                                GL_ONE_MINUS_DST_COLOR,
                                GL_SRC_ALPHA,
                                GL_ONE_MINUS_SRC_ALPHA,
                                GL_DST_ALPHA,
                                GL_ONE_MINUS_DST_ALPHA,
                                GL_CONSTANT_COLOR,
                                GL_ONE_MINUS_CONSTANT_COLOR,
                                GL_CONSTANT_ALPHA,
                                GL_ONE_MINUS_CONSTANT_ALPHA,
                                GL_SRC_ALPHA_SATURATE};
const GLenum kBlendEquations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
const GLenum kPolygonModes[] = {GL_POINT, GL_LINE, GL_FILL};
const GLenum kStencilOperations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INCR_WRAP, GL_DECR_WRAP, GL_INVERT};

// Indices come from recorded commands: one past a table gives its last entry rather than a read past it.
template <size_t N>
GLenum lookUp(const GLenum (&table)[N], uint32_t index)
{
    // The blend table has 15 entries, so index 14 and index 20 both give GL_SRC_ALPHA_SATURATE.
    return table[index < N ? index : N - 1];
}

// Frame operations run without a device as well (the render thread of a headless run): they keep their values
// and leave GL alone until a table exists.
bool glReady() { return gl().m_glViewport != nullptr; }

PTextureFormatGL* formatNamed(const char* name)
{
    // The formats may not be made yet (a program without the rendering module): the surface stays "UNKNOWN".
    for (PTextureFormatGL* format : getTextureFormats())
        if (format && format->m_name && std::strcmp(format->m_name, name) == 0)
            return format;
    return nullptr;
}

void setFlag(uint32_t& flags, uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

// Rounds up to the next multiple of 16 and leaves multiples alone: 20 gives 35 & ~15 = 32, 16
// stays 16 and 0 stays 0.
uint32_t roundUp16(uint32_t bytes) { return (bytes + 15u) & ~15u; }

} // namespace

PRenderInterface& PRenderInterface::getInstance()
{
    static PRenderInterface instance;
    return instance;
}

PResult PRenderInterface::loadGLExtensions(Platform::GLContext& context)
{
    PGLDeviceFacts& facts = glDeviceFacts();
    // The entry points are fetched once and shared through the device facts; shutdown() resets
    // this flag so that a later start loads them again.
    if (facts.m_extensionsLoaded)
        return PRESULT_OK;
    PGLLoadFacts loaded;
    if (const PResult result = loadGLEntryPoints(context, loaded))
        return result;
    facts.m_floatTextures = loaded.m_floatTextures;
    facts.m_samplerObjects = loaded.m_samplerObjects;
    // Set only after a successful load, so a failed one is tried again by the next call.
    facts.m_extensionsLoaded = true;
    return PRESULT_OK;
}

bool PRenderInterface::samplerObjectsSupported() { return glDeviceFacts().m_samplerObjects; }

PResult PRenderInterface::initialize(const PRenderDevice* device)
{
    // A start without a device or context counts as success and creates nothing in GL. The null
    // m_glContext then turns makeContextCurrent(), releaseContext() and swapBuffers() into calls
    // that do nothing.
    if (!device || !device->m_context) {
        m_window = nullptr;
        m_glContext = nullptr;
        return PRESULT_OK;
    }
    // Entry points are looked up and GL objects made in the current context, so this has to
    // succeed before anything below runs.
    if (!device->m_context->makeCurrent()) {
        ttyPrintf(PTTY_ERROR, "Unable to make the OpenGL context current\n");
        return PRESULT_UNKNOWN_ERROR;
    }
    if (const PResult result = loadGLExtensions(*device->m_context))
        return result;
    m_window = device->m_window;
    m_glContext = device->m_context;
    initialState();
    // Needs the entry points loaded above: without them setViewport() would only store the
    // rectangle, and later calls with the same values would find it unchanged and never pass it to
    // GL.
    setViewport(0, 0, device->m_clientWidth, device->m_clientHeight);

    const PGLFunctions& f = gl();
    for (uint32_t& framebuffer : m_framebuffers)
        f.m_glGenFramebuffersEXT(1, &framebuffer);
    // Two buffers of each sort form the two pairs that mapStreamBuffers() picks from; vertex and
    // index buffers with the same number belong together.
    f.m_glGenBuffers(2, m_vertexStreamBuffers);
    f.m_glGenBuffers(2, m_indexStreamBuffers);
    for (uint32_t buffer : m_vertexStreamBuffers) {
        bindVertexBuffer(buffer);
        f.m_glBufferData(GL_ARRAY_BUFFER, m_vertexStreamBufferSize, nullptr, GL_STREAM_DRAW);
    }
    // The index buffers get their storage through the array target, which leaves the element binding alone.
    for (uint32_t buffer : m_indexStreamBuffers) {
        bindVertexBuffer(buffer);
        // The 16 spare bytes make room for mapStreamBuffers(), which moves the mapped start up by
        // as much as 15 bytes to align it. reserveStreamData() checks against the size without
        // them.
        f.m_glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_indexStreamBufferSize) + 16, nullptr, GL_STREAM_DRAW);
    }

    setClearColor(0.1f, 0.1f, 0.8f, 0.5f);
    f.m_glClearDepth(1.0);
    f.m_glEnable(GL_DEPTH_TEST);
    f.m_glDepthFunc(GL_LEQUAL);
    // The record has to match what was just set in GL, because state is later applied from it.
    // GL_LEQUAL - GL_NEVER is 0x203 - 0x200 = 3, the same form that setDepthTest() stores.
    PDefaultRenderStateGL& state = defaultRenderState();
    state.m_flags |= PShaderPassStateGL::kDepthTest;
    state.m_depthTestFunc = GL_LEQUAL - GL_NEVER;

    f.m_glShadeModel(GL_SMOOTH);
    f.m_glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Rows are read and written without padding by default. readPixels() changes the pack value
    // for its own call and then returns it to 1.
    f.m_glPixelStorei(GL_PACK_ALIGNMENT, 1);
    f.m_glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    Cg::loadCgGlslEntryPoints(*device->m_context);
    Cg::cgGLSetDebugMode(false);
    // A context left from an earlier initialize() is kept, so starting again without shutdown()
    // does not create a second one.
    if (!m_cgContext)
        m_cgContext = Cg::cgCreateContext();
    Cg::cgSetParameterSettingMode(m_cgContext, Cg::CG_DEFERRED_PARAMETER_SETTING);
    // cgGetError() also clears the error it returns, so the result is kept here for those who ask
    // later.
    glDeviceFacts().m_lastCgError = Cg::cgGetError();

    // Takes the size from the stored viewport, which setViewport() filled with the client area
    // above.
    resizeBackBuffer(uint32_t(m_viewport[2]), uint32_t(m_viewport[3]));
    return PRESULT_OK;
}

// Steps 2 and 3 of the start: the stencil routine and the device's ranges.
void PRenderInterface::initialState()
{
    const PGLFunctions& f = gl();
    PGLDeviceFacts& facts = glDeviceFacts();
    facts.m_applyStencil = chooseStencilRoutine();
    // Stays 0 when the extension is missing, since the query below is then skipped and nothing
    // else here writes the value.
    facts.m_maxAnisotropy = 0.0f;
    if (hasGLExtension("GL_EXT_texture_filter_anisotropic"))
        f.m_glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &facts.m_maxAnisotropy);
    // Both ranges hold a lower and an upper limit; setPointSize() and setLineWidth() clamp to
    // them, so they must be read before those setters are used.
    f.m_glGetFloatv(GL_POINT_SIZE_RANGE, facts.m_pointSizeRange);
    f.m_glGetFloatv(GL_LINE_WIDTH_RANGE, facts.m_lineWidthRange);
}

void PRenderInterface::shutdown()
{
    // The buffer names mean something only to a live context, so without one they are just
    // forgotten below.
    if (m_glContext && glReady()) {
        const PGLFunctions& f = gl();
        // The cached binding is cleared together with GL's, so that the cache never names a
        // deleted buffer. A stale name would make bindVertexBuffer() skip the bind if GL handed
        // out the same number again.
        if (m_boundArrayBuffer) {
            m_boundArrayBuffer = 0;
            f.m_glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
        f.m_glDeleteBuffers(2, m_vertexStreamBuffers);
        if (m_boundElementBuffer) {
            m_boundElementBuffer = 0;
            f.m_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        f.m_glDeleteBuffers(2, m_indexStreamBuffers);
    }
    m_vertexStreamBuffers[0] = m_vertexStreamBuffers[1] = 0;
    m_indexStreamBuffers[0] = m_indexStreamBuffers[1] = 0;
    if (m_cgContext) {
        Platform::Cg::cgDestroyContext(m_cgContext);
        m_cgContext = nullptr;
    }
    if (m_glContext)
        Platform::Cg::clearCgGlslEntryPoints();
    // Comes after the buffers and the Cg context are gone, because deleting GL objects needs the
    // context to be current.
    releaseContext();
    m_window = nullptr;
    m_glContext = nullptr;
    m_boundArrayBuffer = m_boundElementBuffer = m_boundPixelUnpackBuffer = 0;
    std::memset(m_framebuffers, 0, sizeof(m_framebuffers));
    // With both rectangles zeroed, the next start's setViewport() sees a non-empty client area as
    // a change and sends it to the new context.
    std::memset(m_viewport, 0, sizeof(m_viewport));
    std::memset(m_scissor, 0, sizeof(m_scissor));
    m_mappedVertexStream = m_mappedIndexStream = nullptr;
    m_backBufferColour = PSurfaceRecord{};
    m_backBufferDepth = PSurfaceRecord{};
    // A later window may come with another GL library: its entry points are fetched again.
    glDeviceFacts().m_extensionsLoaded = false;
    clearGLEntryPoints();
}

PResult PRenderInterface::makeContextCurrent()
{
    // Having no context is not an error: a run without a window takes and drops the render lock
    // just the same.
    if (!m_glContext)
        return PRESULT_OK;
    if (!m_glContext->makeCurrent())
        ttyPrintf(PTTY_ERROR, "Unable to make the OpenGL context current on this thread\n");
    return PRESULT_OK;
}

PResult PRenderInterface::releaseContext()
{
    if (m_glContext)
        m_glContext->release();
    return PRESULT_OK;
}

// Sets the scissor to the same rectangle as the viewport, so a narrower scissor has to be set
// after the viewport, not before. Each rectangle is compared on its own: with viewport
// 0,0,1280,720 and scissor 10,10,100,100, setting the same viewport again leaves glViewport alone
// but widens the scissor back to 1280 by 720.
void PRenderInterface::setViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const int32_t rect[4] = {x, y, width, height};
    const bool ready = glReady();
    if (std::memcmp(rect, m_viewport, sizeof(rect)) != 0) {
        if (ready)
            gl().m_glViewport(x, y, width, height);
        std::memcpy(m_viewport, rect, sizeof(rect));
    }
    if (std::memcmp(rect, m_scissor, sizeof(rect)) != 0) {
        if (ready) {
            gl().m_glEnable(GL_SCISSOR_TEST);
            gl().m_glScissor(x, y, width, height);
        }
        std::memcpy(m_scissor, rect, sizeof(rect));
    }
}

// Does not switch the scissor test on itself; setViewport() does that whenever it changes the
// scissor rectangle.
void PRenderInterface::setScissor(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const int32_t rect[4] = {x, y, width, height};
    if (std::memcmp(rect, m_scissor, sizeof(rect)) == 0)
        return;
    if (glReady())
        gl().m_glScissor(x, y, width, height);
    std::memcpy(m_scissor, rect, sizeof(rect));
}

// Returns drawing to the window's framebuffer. The stored rectangles are sent without a
// comparison, so they hold even if GL's own values were changed without going through
// setViewport() and setScissor(). There is no glReady() check here: the entry points must be
// loaded.
bool PRenderInterface::unbindRenderTargets()
{
    const PGLFunctions& f = gl();
    f.m_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    f.m_glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    f.m_glScissor(m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]);
    return true;
}

PResult PRenderInterface::unbindRenderTargetsResult()
{
    unbindRenderTargets();
    return PRESULT_OK;
}

// Only stores the colour; clear() hands it to GL. The same holds for setClearDepth().
void PRenderInterface::setClearColor(float red, float green, float blue, float alpha)
{
    m_clearColour[0] = red;
    m_clearColour[1] = green;
    m_clearColour[2] = blue;
    m_clearColour[3] = alpha;
}

void PRenderInterface::setClearColorPacked(uint32_t argb)
{
    // The single-precision 1/255, multiplied in double precision.
    const double scale = double(1.0f / 255.0f);
    // The bytes are alpha, red, green, blue from the top down. 0x80FF0000 gives red 255/255 = 1,
    // green and blue 0, and alpha 128/255, about 0.502.
    setClearColor(float(double((argb >> 16) & 0xFF) * scale), float(double((argb >> 8) & 0xFF) * scale),
                  float(double(argb & 0xFF) * scale), float(double((argb >> 24) & 0xFF) * scale));
}

// Keeps the low 32 bits and drops the upper half.
void PRenderInterface::setClearColorPacked64(uint64_t value) { setClearColorPacked(uint32_t(value)); }

void PRenderInterface::setClearDepth(float depth) { m_clearDepth = depth; }

// Unlike the clear colour and depth, the value is held by the GL context alone, and clear() uses
// whatever was set there last.
void PRenderInterface::setClearStencil(int32_t value)
{
    if (glReady())
        gl().m_glClearStencil(value);
}

// Bit 0x1 clears colour, 0x2 depth and 0x8 stencil; with none of them set the clear itself is
// skipped. Flags 0x3, for example, open both the colour and the depth mask, clear once, and then
// put both masks back. GL also limits a clear to the scissor rectangle while the scissor test is
// on.
bool PRenderInterface::clear(uint32_t flags)
{
    if (!glReady())
        return true;
    const PGLFunctions& f = gl();
    f.m_glClearColor(m_clearColour[0], m_clearColour[1], m_clearColour[2], m_clearColour[3]);
    f.m_glClearDepth(m_clearDepth);
    GLbitfield bits = 0;
    if (flags & 0x1) {
        // glClear obeys the write masks, so a channel masked off by an earlier setColorMask()
        // would keep its old contents without this. The depth mask is opened for the same reason.
        f.m_glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & 0x2) {
        f.m_glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & 0x8)
        bits |= GL_STENCIL_BUFFER_BIT;
    if (bits)
        f.m_glClear(bits);
    const PDefaultRenderStateGL& state = defaultRenderState();
    // Puts back the masks opened above from the default render state. That works because
    // setDepthWrite() and setColorMask() record their values there as well as setting them in GL.
    if (flags & 0x2)
        state.apply(PShaderPassStateGL::kStateDepthWrite);
    if (flags & 0x1)
        state.apply(PShaderPassStateGL::kStateColourMask);
    return true;
}

bool PRenderInterface::swapBuffers()
{
    if (m_glContext)
        m_glContext->swapBuffers();
    return true;
}

// The capture covers the viewport. Callers need these values first, as readPixels() writes height
// rows of rowSize bytes and takes no buffer size.
PResult PRenderInterface::getCaptureSize(int32_t& width, int32_t& height, int32_t& rowSize) const
{
    if (!glReady())
        return PRESULT_NOT_INITIALIZED;
    width = m_viewport[2];
    height = m_viewport[3];
    rowSize = captureRowSize(width);
    return PRESULT_OK;
}

PResult PRenderInterface::readPixels(void* buffer) const
{
    if (!buffer)
        return PRESULT_NULL_POINTER;
    if (!glReady())
        return PRESULT_NOT_INITIALIZED;
    // The context packs tight rows; a capture's rows are padded to getCaptureSize's row size.
    const PGLFunctions& f = gl();
    // An alignment of 4 pads each row to a multiple of 4 bytes: a row of 5 RGB pixels takes 15
    // bytes and is stored in 16.
    f.m_glPixelStorei(GL_PACK_ALIGNMENT, 4);
    f.m_glReadPixels(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3], GL_RGB, GL_UNSIGNED_BYTE, buffer);
    f.m_glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return PRESULT_OK;
}

// Updates only the records that describe the window's surfaces; no GL storage is touched. A format
// that is not found leaves a null pointer in the record.
void PRenderInterface::resizeBackBuffer(uint32_t width, uint32_t height)
{
    m_backBufferColour.m_width = m_backBufferDepth.m_width = width;
    m_backBufferColour.m_height = m_backBufferDepth.m_height = height;
    m_backBufferColour.m_format = formatNamed("RGBA8");
    m_backBufferDepth.m_format = formatNamed("DEPTH24S8");
}

PResult PRenderInterface::insertStringMarker(const char* text)
{
    if (!text)
        return PRESULT_NULL_POINTER;
    if (!gl().m_glStringMarkerGREMEDY)
        return PRESULT_UNSUPPORTED;
    // A length of 0 tells the extension that the text ends at its null terminator.
    gl().m_glStringMarkerGREMEDY(0, text);
    return PRESULT_OK;
}

PResult PRenderInterface::insertStringMarkerCopy(const char* text)
{
    if (!text)
        return PRESULT_NULL_POINTER;
    if (!gl().m_glStringMarkerGREMEDY)
        return PRESULT_UNSUPPORTED;
    const std::string copy(text);
    gl().m_glStringMarkerGREMEDY(0, copy.c_str());
    return PRESULT_OK;
}

PResult PRenderInterface::insertEndMarker() { return insertStringMarker("End"); }

// Skips the GL call when the name is already bound. This holds only while array-buffer binds go
// through here, since a direct glBindBuffer would leave the cached name out of date. The index and
// pixel versions follow the same rule with their own targets.
void PRenderInterface::bindVertexBuffer(uint32_t name)
{
    if (name == m_boundArrayBuffer)
        return;
    gl().m_glBindBuffer(GL_ARRAY_BUFFER, name);
    m_boundArrayBuffer = name;
}

void PRenderInterface::bindIndexBuffer(uint32_t name)
{
    if (name == m_boundElementBuffer)
        return;
    gl().m_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    m_boundElementBuffer = name;
}

void PRenderInterface::bindPixelBuffer(uint32_t name)
{
    if (name == m_boundPixelUnpackBuffer)
        return;
    gl().m_glBindBuffer(GL_PIXEL_UNPACK_BUFFER, name);
    m_boundPixelUnpackBuffer = name;
}

// Returns the new name, or 0 if GL gave none. The storage starts with undefined contents, and the
// buffer is left bound, with the cache saying so. createIndexBuffer() and createPixelBuffer() work
// the same way on their own targets.
uint32_t PRenderInterface::createVertexBuffer(uint32_t bytes)
{
    GLuint name = 0;
    gl().m_glGenBuffers(1, &name);
    if (name == 0)
        return 0;
    bindVertexBuffer(name);
    gl().m_glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
    return name;
}

uint32_t PRenderInterface::createIndexBuffer(uint32_t bytes)
{
    GLuint name = 0;
    gl().m_glGenBuffers(1, &name);
    if (name == 0)
        return 0;
    bindIndexBuffer(name);
    gl().m_glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
    return name;
}

// The access value goes to glMapBuffer unchanged, so it is one of GL's enumerants such as
// GL_WRITE_ONLY. GL returns null if the mapping fails, and the buffer must be unmapped before a
// draw reads from it.
void* PRenderInterface::mapVertexBuffer(uint32_t name, uint32_t access)
{
    bindVertexBuffer(name);
    return gl().m_glMapBuffer(GL_ARRAY_BUFFER, access);
}

void* PRenderInterface::mapIndexBuffer(uint32_t name, uint32_t access)
{
    bindIndexBuffer(name);
    return gl().m_glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, access);
}

// Here access is a set of GL_MAP_ bits, not the enumerant that mapVertexBuffer() takes. Null means
// that the mapping failed or that the context has no glMapBufferRange.
void* PRenderInterface::mapVertexBufferRange(uint32_t name, int32_t offset, int32_t length, uint32_t access)
{
    if (!gl().m_glMapBufferRange)
        return nullptr;
    bindVertexBuffer(name);
    return gl().m_glMapBufferRange(GL_ARRAY_BUFFER, offset, length, access);
}

// Binds first because GL unmaps by target, not by name; the buffer may no longer be the bound one.
void PRenderInterface::unmapVertexBuffer(uint32_t name)
{
    bindVertexBuffer(name);
    gl().m_glUnmapBuffer(GL_ARRAY_BUFFER);
}

void PRenderInterface::unmapIndexBuffer(uint32_t name)
{
    bindIndexBuffer(name);
    gl().m_glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
}

uint32_t PRenderInterface::createPixelBuffer(uint32_t bytes)
{
    GLuint name = 0;
    gl().m_glGenBuffers(1, &name);
    if (name == 0)
        return 0;
    bindPixelBuffer(name);
    gl().m_glBufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
    return name;
}

void* PRenderInterface::mapPixelBuffer(uint32_t name, uint32_t bytes)
{
    bindPixelBuffer(name);
    // Giving the buffer new storage before the mapping lets the driver leave the old one to
    // transfers that still read it, instead of waiting for them. The old contents are lost, so the
    // caller has to write all the bytes it will use.
    gl().m_glBufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
    return gl().m_glMapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_WRITE_ONLY);
}

void PRenderInterface::unmapPixelBuffer(uint32_t name)
{
    bindPixelBuffer(name);
    gl().m_glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
}

void PRenderInterface::deletePixelBuffer(uint32_t name)
{
    // GL drops the binding of a deleted buffer by itself, so the cache has to follow; otherwise a
    // new buffer with the same number would be taken for bound.
    if (name == m_boundPixelUnpackBuffer)
        m_boundPixelUnpackBuffer = 0;
    gl().m_glDeleteBuffers(1, &name);
}

// Opens a pair for writing and restarts both fill counters at 0, so places given out by earlier
// reserveStreamData() calls for this pair may be overwritten. The lowest bit picks the pair: 2
// means 0 and 3 means 1.
void PRenderInterface::mapStreamBuffers(uint32_t pair)
{
    pair &= 1;
    bindVertexBuffer(m_vertexStreamBuffers[pair]);
    m_mappedVertexStream = static_cast<uint8_t*>(gl().m_glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    bindIndexBuffer(m_indexStreamBuffers[pair]);
    auto* index = static_cast<uint8_t*>(gl().m_glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_WRITE_ONLY));
    // Moves the start up to a multiple of 16: an address ending in 0x8 moves by 8 bytes, while an
    // aligned one moves by (16 - 0) % 16 = 0. The outer remainder is what keeps an aligned address
    // from moving by a full 16.
    m_mappedIndexStream = index ? index + ((16 - reinterpret_cast<uintptr_t>(index) % 16) % 16) : nullptr;
    m_currentStreamPair = pair;
    m_vertexStreamBytesUsed = 0;
    m_indexStreamBytesUsed = 0;
}

PResult PRenderInterface::unmapStreamBuffers(uint32_t pair)
{
    pair &= 1;
    bindVertexBuffer(m_vertexStreamBuffers[pair]);
    gl().m_glUnmapBuffer(GL_ARRAY_BUFFER);
    bindIndexBuffer(m_indexStreamBuffers[pair]);
    gl().m_glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    // The stored pointers belong to the current pair, so closing the other pair must leave them
    // usable.
    if (pair == m_currentStreamPair)
        m_mappedVertexStream = m_mappedIndexStream = nullptr;
    return PRESULT_OK;
}

// Gives each block a place in the current stream pair. A first pass checks pointers, slots and
// room for the whole request before a second one changes anything, so a failure leaves the blocks
// and both counters as they were. Vertex blocks of 20 and 33 bytes take 32 + 48 = 80 bytes; in a
// freshly mapped pair they start at offsets 0 and 32.
PResult PRenderInterface::reserveStreamData(PGeometry::PDataBlockGL* const* vertexBlocks, uint32_t count,
                                            PGeometry::PIndexDataBlockGL* indexBlock)
{
    if (count && !vertexBlocks)
        return PRESULT_NULL_POINTER;
    // Summed in 64 bits so that many large blocks cannot wrap to a small total and pass the room
    // check.
    uint64_t vertexBytes = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const PGeometry::PDataBlockGL* block = vertexBlocks[i];
        if (!block)
            return PRESULT_NULL_POINTER;
        if (block->m_dataSize && block->m_currentSlot >= block->m_buffers.getCount())
            return PRESULT_OUT_OF_RANGE;
        vertexBytes += roundUp16(block->m_dataSize);
    }
    const uint32_t indexBytes = indexBlock ? roundUp16(indexBlock->m_dataSize) : 0;
    if (indexBytes && indexBlock->m_currentSlot >= indexBlock->m_buffers.getCount())
        return PRESULT_OUT_OF_RANGE;
    if (m_vertexStreamBytesUsed + vertexBytes > m_vertexStreamBufferSize ||
        uint64_t(m_indexStreamBytesUsed) + indexBytes > m_indexStreamBufferSize)
        return PRESULT_OUT_OF_MEMORY;

    const uint32_t vertexBuffer = m_vertexStreamBuffers[m_currentStreamPair];
    for (uint32_t i = 0; i < count; ++i) {
        PGeometry::PDataBlockGL& block = *vertexBlocks[i];
        // An empty block takes no room and keeps its old buffer, offset and pointer; the slot
        // check above lets it through for that reason.
        if (block.m_dataSize == 0)
            continue;
        block.m_buffers[block.m_currentSlot].m_glBuffer = vertexBuffer;
        if (vertexBuffer)
            block.m_bufferFlags |= PGeometry::kDataBlockBuffersCreated;
        block.m_offsetInVertexBuffer = m_vertexStreamBytesUsed;
        // Where the caller writes the block's data. It is null if the pair is not mapped, though
        // the block still gets its offset and its share of the buffer.
        block.m_streamingData = m_mappedVertexStream ? m_mappedVertexStream + m_vertexStreamBytesUsed : nullptr;
        block.m_mapState = block.m_streamingData ? 0 : 4;
        m_vertexStreamBytesUsed += roundUp16(block.m_dataSize);
    }
    if (indexBytes) {
        const uint32_t indexBuffer = m_indexStreamBuffers[m_currentStreamPair];
        indexBlock->m_buffers[indexBlock->m_currentSlot].m_glBuffer = indexBuffer;
        if (indexBuffer)
            indexBlock->m_bufferFlags |= PGeometry::kDataBlockBuffersCreated;
        indexBlock->m_offsetInIndexBuffer = m_indexStreamBytesUsed;
        indexBlock->m_streamingData = m_mappedIndexStream ? m_mappedIndexStream + m_indexStreamBytesUsed : nullptr;
        indexBlock->m_mapState = indexBlock->m_streamingData ? 0 : 4;
        // The index block's size becomes the rounded one, unlike that of the vertex blocks, which
        // keep theirs. Rounding again gives the same value, so a repeated reservation asks for the
        // same room.
        indexBlock->m_dataSize = indexBytes;
        m_indexStreamBytesUsed += indexBytes;
    }
    return PRESULT_OK;
}

// Refuses primitive numbers above 5 rather than clamping them as lookUp() does. The result comes
// from glGetError(), which also reports an error left by an earlier GL call, so false does not
// prove that this draw was at fault.
bool PRenderInterface::drawArrays(uint32_t primitive, int32_t first, int32_t count)
{
    if (primitive > kPointSprites)
        return false;
    const PGLFunctions& f = gl();
    if (primitive == kPointSprites)
        f.m_glEnable(GL_POINT_SPRITE);
    f.m_glDrawArrays(kPrimitives[primitive], first, count);
    if (primitive == kPointSprites)
        f.m_glDisable(GL_POINT_SPRITE);
    return f.m_glGetError() == GL_NO_ERROR;
}

bool PRenderInterface::drawIndexed(uint32_t primitive, int32_t count, const PDrawIndices& indices)
{
    const PGeometry::PIndexDataBlockGL* block = indices.m_block;
    if (primitive > kPointSprites || !block || !block->areBuffersCreated() ||
        indices.m_slot >= block->m_buffers.getCount())
        return false;
    const PGLFunctions& f = gl();
    const uint32_t name = block->m_buffers[indices.m_slot].m_glBuffer;
    bindIndexBuffer(name);
    // Without a buffer name the offset below would be read by GL as an address in client memory,
    // so nothing is drawn then.
    if (name) {
        const GLenum type = indices.m_type == 8 ? GL_UNSIGNED_INT
                            : indices.m_type == 16 ? GL_UNSIGNED_BYTE
                                                   : GL_UNSIGNED_SHORT;
        // With an element buffer bound, GL takes the pointer argument as a byte offset into that
        // buffer.
        const void* offset = reinterpret_cast<const void*>(uintptr_t(block->m_offsetInIndexBuffer));
        const GLenum mode = kPrimitives[primitive];
        if (primitive == kPointSprites)
            f.m_glEnable(GL_POINT_SPRITE);
        // Equal bounds, such as 0 and 0, are taken as no known range and use the plain call.
        // Otherwise the bounds tell the driver which vertices may be used, so the indices must lie
        // between them, both ends included.
        if (indices.m_minimumIndex == indices.m_maximumIndex)
            f.m_glDrawElements(mode, count, type, offset);
        else
            f.m_glDrawRangeElements(mode, indices.m_minimumIndex, indices.m_maximumIndex, count, type, offset);
        if (primitive == kPointSprites)
            f.m_glDisable(GL_POINT_SPRITE);
    }
    return f.m_glGetError() == GL_NO_ERROR;
}

namespace {

// One element of a per-instance stream as four floats: its components converted, the missing ones 0 and w 1.
void readInstanceElement(const uint8_t* element, uint32_t dataType, float (&value)[4])
{
    value[0] = value[1] = value[2] = 0.0f;
    value[3] = 1.0f;
    const PVertexAttributeFormatGL format = getVertexAttributeFormat(dataType);
    // Limited to the four floats that value can hold.
    const uint32_t components = std::min(format.m_components, 4u);
    for (uint32_t i = 0; i < components; ++i) {
        switch (format.m_glType) {
        case GL_FLOAT: std::memcpy(&value[i], element + 4 * i, 4); break;
        case GL_HALF_FLOAT: {
            // Copied rather than read through a cast pointer, because an element in a packed
            // stream need not be aligned for its type.
            uint16_t half;
            std::memcpy(&half, element + 2 * i, 2);
            const uint32_t sign = uint32_t(half & 0x8000) << 16;
            const uint32_t exponent = (half >> 10) & 0x1F;
            const uint32_t mantissa = half & 0x3FF;
            float magnitude;
            // Exponent 0 marks zero and the subnormal numbers, which have no hidden leading bit:
            // mantissa 1 is 2^-24, the smallest half above zero.
            if (exponent == 0)
                magnitude = std::ldexp(float(mantissa), -24);
            else if (exponent == 31)
                magnitude = mantissa ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
            else
                magnitude = std::ldexp(float(mantissa | 0x400), int(exponent) - 25);
            value[i] = sign ? -magnitude : magnitude;
            break;
        }
        case GL_INT: {
            int32_t v;
            std::memcpy(&v, element + 4 * i, 4);
            // Integers are converted by value and not scaled to 0..1 or -1..1, so a short of 32767
            // becomes 32767.0. Values beyond 2^24 may be rounded, as a float holds 24 significant
            // bits.
            value[i] = float(v);
            break;
        }
        case GL_SHORT: {
            int16_t v;
            std::memcpy(&v, element + 2 * i, 2);
            value[i] = float(v);
            break;
        }
        case GL_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, element + 2 * i, 2);
            value[i] = float(v);
            break;
        }
        case GL_BYTE: value[i] = float(int8_t(element[i])); break;
        // Types without a case of their own are read as one unsigned byte per component, so 200
        // becomes 200.0.
        default: value[i] = float(element[i]); break;
        }
    }
}

} // namespace

// Puts the per-instance streams back to their first element, so that each instanced draw starts at
// instance 0. A node without a base gets a null position, which stepInstancedNodes() skips.
void PRenderInterface::resetInstancedNodes()
{
    for (PInstancedParameterNode* node = m_activeNodes; node; node = node->m_next)
        node->m_current = node->m_base ? node->m_base + node->m_offset : nullptr;
}

void PRenderInterface::stepInstancedNodes()
{
    for (PInstancedParameterNode* node = m_activeNodes; node; node = node->m_next) {
        if (!node->m_current)
            continue; // its buffer could not be mapped
        float value[4];
        readInstanceElement(node->m_current, node->m_dataType, value);
        // The value is set before the position moves on, so instance i reads the element at base +
        // offset + i * stride. With offset 4 and stride 16, instance 2 reads at byte 36.
        Platform::Cg::cgGLSetParameter4fv(node->m_cgParameter, value);
        node->m_current += node->m_stride;
    }
}

// Draws the instances one by one, loading each one's values into shader parameters first. No
// instances means no draw and a result of true.
bool PRenderInterface::drawArraysInstanced(uint32_t primitive, int32_t first, int32_t count, uint32_t instances)
{
    resetInstancedNodes();
    bool ok = true;
    for (uint32_t i = 0; i < instances; ++i) {
        stepInstancedNodes();
        // The draw stands on the left of && so that it still runs after an earlier instance
        // failed; the other way round, the first failure would stop the remaining draws.
        ok = drawArrays(primitive, first, count) && ok;
    }
    return ok;
}

bool PRenderInterface::drawIndexedInstanced(uint32_t primitive, int32_t count, const PDrawIndices& indices,
                                            uint32_t instances)
{
    resetInstancedNodes();
    bool ok = true;
    for (uint32_t i = 0; i < instances; ++i) {
        stepInstancedNodes();
        ok = drawIndexed(primitive, count, indices) && ok;
    }
    return ok;
}

PResult PRenderInterface::drawPrimitive() { return PRESULT_UNSUPPORTED; }

// With blending off, the factors reach the state record but not GL. Colour and alpha get the same
// pair here; setBlendFuncSeparate() splits them.
PResult PRenderInterface::setBlendFunc(bool enable, uint32_t source, uint32_t destination)
{
    const GLenum sourceFactor = lookUp(kBlendFactors, source);
    const GLenum destinationFactor = lookUp(kBlendFactors, destination);
    if (enable) {
        gl().m_glEnable(GL_BLEND);
        gl().m_glBlendFunc(sourceFactor, destinationFactor);
    } else {
        gl().m_glDisable(GL_BLEND);
    }
    PDefaultRenderStateGL& state = defaultRenderState();
    state.m_blendSourceColor = state.m_blendSourceAlpha = uint16_t(sourceFactor);
    state.m_blendDestinationColor = state.m_blendDestinationAlpha = uint16_t(destinationFactor);
    setFlag(state.m_flags, PShaderPassStateGL::kBlend, enable);
    return PRESULT_OK;
}

PResult PRenderInterface::setBlendFuncSeparate(bool enable, uint32_t sourceColour, uint32_t destinationColour,
                                               uint32_t sourceAlpha, uint32_t destinationAlpha)
{
    PDefaultRenderStateGL& state = defaultRenderState();
    // Factors are stored as whole GL values, not as offsets: they run from 0 to 0x8004
    // (GL_ONE_MINUS_CONSTANT_ALPHA), which fits in 16 bits.
    state.m_blendSourceColor = uint16_t(lookUp(kBlendFactors, sourceColour));
    state.m_blendDestinationColor = uint16_t(lookUp(kBlendFactors, destinationColour));
    state.m_blendSourceAlpha = uint16_t(lookUp(kBlendFactors, sourceAlpha));
    state.m_blendDestinationAlpha = uint16_t(lookUp(kBlendFactors, destinationAlpha));
    if (enable) {
        gl().m_glEnable(GL_BLEND);
        gl().m_glBlendFuncSeparate(state.m_blendSourceColor, state.m_blendDestinationColor, state.m_blendSourceAlpha,
                                   state.m_blendDestinationAlpha);
    } else {
        gl().m_glDisable(GL_BLEND);
    }
    setFlag(state.m_flags, PShaderPassStateGL::kBlend, enable);
    return PRESULT_OK;
}

PResult PRenderInterface::setBlendColor(float red, float green, float blue, float alpha)
{
    gl().m_glBlendColor(red, green, blue, alpha);
    defaultRenderState().m_blendColor = kvo::Vectormath::Scalar::Aos::Vector4(red, green, blue, alpha);
    return PRESULT_OK;
}

PResult PRenderInterface::setBlendEquation(uint32_t colour, uint32_t alpha)
{
    const GLenum colourEquation = lookUp(kBlendEquations, colour);
    const GLenum alphaEquation = lookUp(kBlendEquations, alpha);
    gl().m_glBlendEquationSeparate(colourEquation, alphaEquation);
    PDefaultRenderStateGL& state = defaultRenderState();
    // Stored as the distance from GL_FUNC_ADD (0x8006) to fit in a byte. Table index 1,
    // GL_FUNC_SUBTRACT (0x800A), is recorded as 4, and GL_MIN (0x8007) as 1, so the record does
    // not hold table indices.
    state.m_blendEquationColor = uint8_t(colourEquation - GL_FUNC_ADD);
    state.m_blendEquationAlpha = uint8_t(alphaEquation - GL_FUNC_ADD);
    return PRESULT_OK;
}

PResult PRenderInterface::setAlphaFunc(bool enable, uint32_t function, float reference)
{
    const GLenum compare = lookUp(kCompareFunctions, function);
    if (enable) {
        gl().m_glEnable(GL_ALPHA_TEST);
        gl().m_glAlphaFunc(compare, reference);
    } else {
        gl().m_glDisable(GL_ALPHA_TEST);
    }
    PDefaultRenderStateGL& state = defaultRenderState();
    state.m_alphaFunc = uint8_t(compare - GL_NEVER);
    // Function and reference are recorded even when the test is off, while GL receives them only
    // when it is on.
    state.m_alphaFuncRefValue = reference;
    setFlag(state.m_flags, PShaderPassStateGL::kAlphaTest, enable);
    return PRESULT_OK;
}

PResult PRenderInterface::setAlphaToCoverage(bool enable)
{
    if (enable)
        gl().m_glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    else
        gl().m_glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    setFlag(defaultRenderState().m_flags, PShaderPassStateGL::kAlphaToCoverage, enable);
    return PRESULT_OK;
}

PResult PRenderInterface::setDepthTest(bool enable, uint32_t function)
{
    const GLenum compare = lookUp(kCompareFunctions, function);
    if (enable) {
        gl().m_glEnable(GL_DEPTH_TEST);
        gl().m_glDepthFunc(compare);
    } else {
        gl().m_glDisable(GL_DEPTH_TEST);
    }
    PDefaultRenderStateGL& state = defaultRenderState();
    state.m_depthTestFunc = uint8_t(compare - GL_NEVER);
    setFlag(state.m_flags, PShaderPassStateGL::kDepthTest, enable);
    return PRESULT_OK;
}

PResult PRenderInterface::setDepthWrite(bool enable)
{
    // A mask that is off also blocks depth clears in GL, which is why clear() opens it for a
    // moment.
    gl().m_glDepthMask(enable ? GL_TRUE : GL_FALSE);
    setFlag(defaultRenderState().m_flags, PShaderPassStateGL::kDepthWrite, enable);
    return PRESULT_OK;
}

PResult PRenderInterface::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    gl().m_glColorMask(red, green, blue, alpha);
    uint32_t& flags = defaultRenderState().m_flags;
    setFlag(flags, PShaderPassStateGL::kColourWriteRed, red);
    setFlag(flags, PShaderPassStateGL::kColourWriteGreen, green);
    setFlag(flags, PShaderPassStateGL::kColourWriteBlue, blue);
    setFlag(flags, PShaderPassStateGL::kColourWriteAlpha, alpha);
    return PRESULT_OK;
}

// Culling removes back faces in both active modes; the mode picks which winding counts as the
// front. Mode 1 makes counter-clockwise triangles the front and so drops clockwise ones, and other
// non-zero modes do the opposite. Mode 0 leaves the recorded winding alone.
PResult PRenderInterface::setCullMode(uint32_t mode)
{
    PDefaultRenderStateGL& state = defaultRenderState();
    if (mode == 0) {
        gl().m_glDisable(GL_CULL_FACE);
    } else {
        gl().m_glEnable(GL_CULL_FACE);
        gl().m_glCullFace(GL_BACK);
        gl().m_glFrontFace(mode == 1 ? GL_CCW : GL_CW);
        state.m_faceMode = mode == 1 ? 1 : 0;
    }
    state.m_cullFaceMode = GL_BACK - GL_FRONT;
    setFlag(state.m_flags, PShaderPassStateGL::kCullFace, mode != 0);
    return PRESULT_OK;
}

PResult PRenderInterface::setPolygonMode(uint32_t mode)
{
    const GLenum polygonMode = lookUp(kPolygonModes, mode);
    gl().m_glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
    // GL's three modes follow one another from GL_POINT, so here the stored value equals the table
    // index: 2 for GL_FILL.
    defaultRenderState().m_polygonModeMode = uint8_t(polygonMode - GL_POINT);
    return PRESULT_OK;
}

PResult PRenderInterface::setPolygonOffset(bool enable, float factor, float units)
{
    if (enable) {
        gl().m_glEnable(GL_POLYGON_OFFSET_FILL);
        gl().m_glPolygonOffset(factor, units);
    } else {
        gl().m_glDisable(GL_POLYGON_OFFSET_FILL);
    }
    PDefaultRenderStateGL& state = defaultRenderState();
    state.m_polygonOffsetFactor = factor;
    state.m_polygonOffsetUnits = units;
    setFlag(state.m_flags, PShaderPassStateGL::kPolygonOffset, enable);
    return PRESULT_OK;
}

PResult PRenderInterface::setPointSize(float size)
{
    const float clamped = clampToRange(size, glDeviceFacts().m_pointSizeRange);
    // A size above 0 is fixed for all points. Otherwise the vertex program sets the size, and GL
    // gets 1 because glPointSize rejects values of 0 or less; the record keeps the clamped value,
    // not that 1.
    if (clamped > 0.0f) {
        gl().m_glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
        gl().m_glPointSize(clamped);
    } else {
        gl().m_glPointSize(1.0f);
        gl().m_glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    }
    defaultRenderState().m_pointSize = clamped;
    return PRESULT_OK;
}

PResult PRenderInterface::setLineWidth(float width)
{
    const float clamped = clampToRange(width, glDeviceFacts().m_lineWidthRange);
    gl().m_glLineWidth(clamped);
    defaultRenderState().m_lineWidth = clamped;
    return PRESULT_OK;
}

PResult PRenderInterface::setPointSpriteMask(uint32_t mask)
{
    applyPointSpriteMask(mask);
    defaultRenderState().m_pointTexCoordMask = mask;
    return PRESULT_OK;
}

PResult PRenderInterface::setStencil(bool enable, uint32_t frontFunction, int32_t frontReference,
                                     uint32_t frontFunctionMask, uint32_t frontFail, uint32_t frontDepthFail,
                                     uint32_t frontDepthPass, uint32_t frontWriteMask, uint32_t backFunction,
                                     int32_t backReference, uint32_t backFunctionMask, uint32_t backFail,
                                     uint32_t backDepthFail, uint32_t backDepthPass, uint32_t backWriteMask)
{
    // Turns one side's table indices and masks into the form of the record. Masks keep their low 8
    // bits, so 0xFFFFFFFF becomes 0xFF; operations need 16 bits, as GL_INCR_WRAP is 0x8507.
    auto side = [](PStencilSideStateGL& s, uint32_t function, int32_t reference, uint32_t functionMask,
                   uint32_t fail, uint32_t depthFail, uint32_t depthPass, uint32_t writeMask) {
        s.m_stencilFunc = uint8_t(lookUp(kCompareFunctions, function) - GL_NEVER);
        s.m_stencilFuncRef = char(reference);
        s.m_stencilFuncMask = uint8_t(functionMask);
        s.m_stencilOpFail = uint16_t(lookUp(kStencilOperations, fail));
        s.m_stencilOpZFail = uint16_t(lookUp(kStencilOperations, depthFail));
        s.m_stencilOpZPass = uint16_t(lookUp(kStencilOperations, depthPass));
        s.m_stencilMask = uint8_t(writeMask);
    };
    PDefaultRenderStateGL& state = defaultRenderState();
    state.m_stencilMode = enable ? 2 : 0;
    side(state.m_stencilStateFront, frontFunction, frontReference, frontFunctionMask, frontFail, frontDepthFail,
         frontDepthPass, frontWriteMask);
    side(state.m_stencilStateBack, backFunction, backReference, backFunctionMask, backFail, backDepthFail,
         backDepthPass, backWriteMask);
    // Runs after both sides are filled in, because it takes the whole record.
    applyStencil(state);
    return PRESULT_OK;
}

PResult PRenderInterface::setDepthBounds(bool enable, float minimum, float maximum)
{
    PDefaultRenderStateGL& state = defaultRenderState();
    state.m_depthBoundsEnable = enable ? 1 : 0;
    state.m_depthBoundsMinimum = minimum;
    state.m_depthBoundsMaximum = maximum;
    // The wish is recorded before this check, so the record changes even where the extension is
    // missing and the call returns PRESULT_UNSUPPORTED.
    if (!gl().m_glDepthBoundsEXT)
        return PRESULT_UNSUPPORTED;
    if (enable) {
        gl().m_glEnable(GL_DEPTH_BOUNDS_TEST_EXT);
        gl().m_glDepthBoundsEXT(minimum, maximum);
    } else {
        gl().m_glDisable(GL_DEPTH_BOUNDS_TEST_EXT);
    }
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
