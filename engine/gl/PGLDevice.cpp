/*
 * Carries the engine's buffer, texture and sampler calls to GL behind the replaceable PGLDevice
 * interface. A caller asks glDevice() for the device in use and calls it; unless a test has
 * installed its own, that is the real device, which passes the call on to the table gl() returns.
 * The real device holds no state and checks neither arguments nor GL errors, so results reach the
 * caller as GL gives them. The loader must have filled the table, with a context current on the
 * calling thread, before the first call.
 */
#include "engine/gl/PGLDevice.h"

#include "engine/gl/PGLFunctions.h"

namespace Quelm::PRendering {

namespace {

// Sub-image calls always start at texel (0, 0): the load stage and the pixel-buffer protocol replace whole levels.
class PGLDeviceReal final : public PGLDevice {
public:
    // The table is looked up again at each call, so a reload or a table set through setGLFunctions
    // takes effect without touching the device.
    void genBuffers(GLsizei count, GLuint* names) override { gl().genBuffers(count, names); }
    void deleteBuffers(GLsizei count, const GLuint* names) override { gl().deleteBuffers(count, names); }
    void bindBuffer(GLenum target, GLuint name) override { gl().bindBuffer(target, name); }
    void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) override
    {
        gl().bufferData(target, size, data, usage);
    }
    void* mapBuffer(GLenum target, GLenum access) override { return gl().mapBuffer(target, access); }
    // GL_FALSE means that the buffer's contents were lost while it was mapped and must be written
    // again, so the result is passed back.
    GLboolean unmapBuffer(GLenum target) override { return gl().unmapBuffer(target); }

    void genTextures(GLsizei count, GLuint* names) override { gl().genTextures(count, names); }
    void bindTexture(GLenum target, GLuint name) override { gl().bindTexture(target, name); }
    void texParameteri(GLenum target, GLenum name, GLint value) override { gl().texParameteri(target, name, value); }
    void texParameterf(GLenum target, GLenum name, GLfloat value) override
    {
        gl().texParameterf(target, name, value);
    }
    void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                    GLenum type, const void* pixels) override
    {
        // The 0 after the height is the border width, which the interface leaves out; the other
        // texture-creating calls below fill it in too.
        gl().texImage2D(target, level, internalFormat, width, height, 0, format, type, pixels);
    }
    void texSubImage2D(GLenum target, GLint level, GLsizei width, GLsizei height, GLenum format, GLenum type,
                       const void* pixels) override
    {
        gl().texSubImage2D(target, level, 0, 0, width, height, format, type, pixels);
    }
    void compressedTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height,
                              GLsizei imageSize, const void* data) override
    {
        gl().compressedTexImage2D(target, level, internalFormat, width, height, 0, imageSize, data);
    }
    void texImage3D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLsizei depth,
                    GLenum format, GLenum type, const void* pixels) override
    {
        gl().texImage3D(target, level, internalFormat, width, height, depth, 0, format, type, pixels);
    }
    void texSubImage3D(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth, GLenum format,
                       GLenum type, const void* pixels) override
    {
        // The three zeros are the x, y and z offsets: a call with depth 4 replaces slices 0 to 3,
        // and no call can begin at a later slice.
        gl().texSubImage3D(target, level, 0, 0, 0, width, height, depth, format, type, pixels);
    }
    void compressedTexImage3D(GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height,
                              GLsizei depth, GLsizei imageSize, const void* data) override
    {
        gl().compressedTexImage3D(target, level, internalFormat, width, height, depth, 0, imageSize, data);
    }
    void compressedTexSubImage3D(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth,
                                 GLenum internalFormat, GLsizei imageSize, const void* data) override
    {
        gl().compressedTexSubImage3D(target, level, 0, 0, 0, width, height, depth, internalFormat, imageSize, data);
    }

    // Without sampler objects the loader's fallback hands out the name 1 for each sampler, so
    // names may repeat.
    void genSamplers(GLsizei count, GLuint* names) override { gl().genSamplers(count, names); }
    void samplerParameteri(GLuint sampler, GLenum name, GLint value) override
    {
        gl().samplerParameteri(sampler, name, value);
    }
    void samplerParameterf(GLuint sampler, GLenum name, GLfloat value) override
    {
        gl().samplerParameterf(sampler, name, value);
    }
};

PGLDeviceReal g_realDevice;
// Not owned: whoever installs a device keeps it alive until it is replaced. Null selects the real
// one.
PGLDevice* g_installedDevice = nullptr;

} // namespace

PGLDevice& glDevice() { return g_installedDevice ? *g_installedDevice : g_realDevice; }

// The result is null when nothing was installed, so passing it back in restores the earlier state
// in either case.
PGLDevice* setGLDevice(PGLDevice* device)
{
    PGLDevice* previous = g_installedDevice;
    g_installedDevice = device;
    return previous;
}

} // namespace Quelm::PRendering
