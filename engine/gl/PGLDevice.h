#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace Quelm::PRendering {

// The GL calls through which the render interface and the GL resource classes create and fill buffers,
// textures and samplers. The process normally uses the real one (the loaded entry points); tests install a
// recorder in its place, so the same code runs against either.
class PGLDevice {
public:
    virtual ~PGLDevice() = default;

    virtual void genBuffers(GLsizei count, GLuint* names) = 0;
    virtual void deleteBuffers(GLsizei count, const GLuint* names) = 0;
    virtual void bindBuffer(GLenum target, GLuint name) = 0;
    virtual void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) = 0;
    virtual void* mapBuffer(GLenum target, GLenum access) = 0;
    virtual GLboolean unmapBuffer(GLenum target) = 0;

    virtual void genTextures(GLsizei count, GLuint* names) = 0;
    virtual void bindTexture(GLenum target, GLuint name) = 0;
    virtual void texParameteri(GLenum target, GLenum name, GLint value) = 0;
    virtual void texParameterf(GLenum target, GLenum name, GLfloat value) = 0;
    virtual void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLenum format, GLenum type, const void* pixels) = 0;
    virtual void texSubImage2D(GLenum target, GLint level, GLsizei width, GLsizei height, GLenum format, GLenum type,
                               const void* pixels) = 0;
    virtual void compressedTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLsizei width,
                                      GLsizei height, GLsizei imageSize, const void* data) = 0;
    virtual void texImage3D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLsizei depth, GLenum format, GLenum type, const void* pixels) = 0;
    virtual void texSubImage3D(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth,
                               GLenum format, GLenum type, const void* pixels) = 0;
    virtual void compressedTexImage3D(GLenum target, GLint level, GLenum internalFormat, GLsizei width,
                                      GLsizei height, GLsizei depth, GLsizei imageSize, const void* data) = 0;
    virtual void compressedTexSubImage3D(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth,
                                         GLenum internalFormat, GLsizei imageSize, const void* data) = 0;

    virtual void genSamplers(GLsizei count, GLuint* names) = 0;
    virtual void samplerParameteri(GLuint sampler, GLenum name, GLint value) = 0;
    virtual void samplerParameterf(GLuint sampler, GLenum name, GLfloat value) = 0;
};

// The device in use: the installed one, else the real one.
PGLDevice& glDevice();
// Installs a device in place of the real one (null goes back to it); returns the previous installed one.
PGLDevice* setGLDevice(PGLDevice* device);

} // namespace Quelm::PRendering
