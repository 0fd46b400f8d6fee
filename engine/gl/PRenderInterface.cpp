#include "engine/gl/PRenderInterface.h"

#include "engine/gl/PGLDevice.h"
#include "engine/gl/PGLFunctions.h"
#include "platform/GLContext.h"

namespace Quelm::PRendering {

PRenderInterface& PRenderInterface::getInstance()
{
    static PRenderInterface instance;
    return instance;
}

PResult PRenderInterface::initialize(const PRenderDevice* device)
{
    if (!device || !device->m_context) {
        m_window = nullptr;
        m_context = nullptr;
        return PRESULT_OK;
    }
    if (!device->m_context->makeCurrent())
        return PRESULT_UNKNOWN_ERROR;
    if (const PResult result = loadGLExtensions(*device->m_context))
        return result;
    m_window = device->m_window;
    m_context = device->m_context;

    const PGLFunctions& f = gl();
    m_maxAnisotropy = 0.0f;
    if (hasGLExtension("GL_EXT_texture_filter_anisotropic"))
        f.getFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m_maxAnisotropy);
    f.getIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    f.getIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &m_maxTextureImageUnits);

    m_size = {0, 0, device->m_clientWidth, device->m_clientHeight};
    setViewport(m_size);

    f.genBuffers(2, m_buffers);
    f.bindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    f.bufferData(GL_ARRAY_BUFFER, m_renderBufferSize1, nullptr, GL_STREAM_DRAW);
    f.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    f.bufferData(GL_ELEMENT_ARRAY_BUFFER, m_renderBufferSize2, nullptr, GL_STREAM_DRAW);
    f.bindBuffer(GL_ARRAY_BUFFER, 0);
    f.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return PRESULT_OK;
}

void PRenderInterface::terminate()
{
    if (m_context) {
        const PGLFunctions& f = gl();
        f.bindBuffer(GL_ARRAY_BUFFER, 0);
        f.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        f.deleteBuffers(2, m_buffers);
        m_context->release();
    }
    m_buffers[0] = m_buffers[1] = 0;
    m_window = nullptr;
    m_context = nullptr;
    m_size = {};
    m_viewport = {};
}

void PRenderInterface::setSize(int32_t width, int32_t height) { m_size = {0, 0, width, height}; }

PResult PRenderInterface::getCaptureSize(int32_t& width, int32_t& height, int32_t& rowSize) const
{
    if (!m_context)
        return PRESULT_NOT_INITIALIZED;
    width = m_viewport.m_width;
    height = m_viewport.m_height;
    rowSize = captureRowSize(width);
    return PRESULT_OK;
}

PResult PRenderInterface::readPixels(void* buffer) const
{
    if (!buffer)
        return PRESULT_NULL_POINTER;
    if (!m_context)
        return PRESULT_NOT_INITIALIZED;
    const PGLFunctions& f = gl();
    f.pixelStorei(GL_PACK_ALIGNMENT, 4);
    f.readPixels(m_viewport.m_x, m_viewport.m_y, m_viewport.m_width, m_viewport.m_height, GL_RGB, GL_UNSIGNED_BYTE,
                 buffer);
    return PRESULT_OK;
}

namespace {

uint32_t createBuffer(GLenum target, uint32_t size)
{
    PGLDevice& device = glDevice();
    GLuint name = 0;
    device.genBuffers(1, &name);
    if (name == 0)
        return 0;
    device.bindBuffer(target, name);
    device.bufferData(target, GLsizeiptr(size), nullptr, GL_STATIC_DRAW);
    return name;
}

void* mapBuffer(GLenum target, uint32_t buffer, GLenum access)
{
    PGLDevice& device = glDevice();
    device.bindBuffer(target, buffer);
    return device.mapBuffer(target, access);
}

void unmapBuffer(GLenum target, uint32_t buffer)
{
    PGLDevice& device = glDevice();
    device.bindBuffer(target, buffer);
    device.unmapBuffer(target);
}

} // namespace

uint32_t PRenderInterface::createIndexBuffer(uint32_t size) { return createBuffer(GL_ELEMENT_ARRAY_BUFFER, size); }

void* PRenderInterface::mapIndexBuffer(uint32_t buffer, uint32_t access)
{
    return mapBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer, access);
}

void PRenderInterface::unmapIndexBuffer(uint32_t buffer) { unmapBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer); }

uint32_t PRenderInterface::createVertexBuffer(uint32_t size) { return createBuffer(GL_ARRAY_BUFFER, size); }

void* PRenderInterface::mapVertexBuffer(uint32_t buffer, uint32_t access)
{
    return mapBuffer(GL_ARRAY_BUFFER, buffer, access);
}

void PRenderInterface::unmapVertexBuffer(uint32_t buffer) { unmapBuffer(GL_ARRAY_BUFFER, buffer); }

uint32_t PRenderInterface::createPixelBuffer(uint32_t size) { return createBuffer(GL_PIXEL_UNPACK_BUFFER, size); }

void* PRenderInterface::mapPixelBuffer(uint32_t buffer, uint32_t size)
{
    PGLDevice& device = glDevice();
    device.bindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    device.bufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(size), nullptr, GL_STREAM_DRAW);
    return device.mapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_WRITE_ONLY);
}

void PRenderInterface::unmapPixelBuffer(uint32_t buffer) { unmapBuffer(GL_PIXEL_UNPACK_BUFFER, buffer); }

void PRenderInterface::releasePixelBuffer(uint32_t buffer)
{
    if (buffer)
        glDevice().deleteBuffers(1, &buffer);
}

void PRenderInterface::setViewport(const PRenderRect& viewport)
{
    m_viewport = viewport;
    if (m_context)
        gl().viewport(viewport.m_x, viewport.m_y, viewport.m_width, viewport.m_height);
}

void PRenderInterface::clear(float red, float green, float blue, float alpha)
{
    if (!m_context)
        return;
    gl().clearColor(red, green, blue, alpha);
    gl().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void PRenderInterface::swapBuffers()
{
    if (m_context)
        m_context->swapBuffers();
}

} // namespace Quelm::PRendering
