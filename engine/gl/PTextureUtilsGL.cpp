#include "engine/gl/PTextureUtilsGL.h"

#include <GL/glext.h>

#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderInterface.h"

namespace Quelm::PRendering {

namespace {

uint64_t roundUpTo4(uint64_t value) { return (value + 3) & ~uint64_t(3); }

// The edge a compressed level is defined with: a power of two stays, anything else is rounded up to 4.
GLsizei compressedEdge(uint32_t edge)
{
    const bool powerOfTwo = edge != 0 && (edge & (edge - 1)) == 0;
    return GLsizei(powerOfTwo ? edge : roundUpTo4(edge));
}

} // namespace

uint64_t PTextureUtilsGL::levelByteSize(const PTextureFormatBase& format, uint32_t width, uint32_t height,
                                        uint32_t depth)
{
    uint64_t w = width, h = height;
    if (isCompressed(format)) {
        w = roundUpTo4(w);
        h = roundUpTo4(h);
    }
    return w * h * depth * format.m_bitsPerPixel / 8;
}

void PTextureUtilsGL::ensureOneSlot(PSharray<PTextureBufferGL>& slots)
{
    if (slots.getCount() == 0) {
        PTextureBufferGL slot;
        slots.setStorage(slots.allocateCopy(1, &slot), 1);
    }
}

uint32_t PTextureUtilsGL::generateTexture()
{
    GLuint name = 0;
    gl().m_glGenTextures(1, &name);
    return name;
}

void PTextureUtilsGL::unbindPixelBuffer() { PRenderInterface::getInstance().bindPixelBuffer(0); }

void PTextureUtilsGL::bindSlotTexture(GLenum target, uint32_t name) { gl().m_glBindTexture(target, name); }

void PTextureUtilsGL::setupDefaultTextureParameters(GLenum target, uint32_t maxLevel, bool generateMipmaps)
{
    const PGLFunctions& f = gl();
    f.m_glTexParameteri(target, GL_TEXTURE_MIN_FILTER, maxLevel ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    f.m_glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    f.m_glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    f.m_glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    f.m_glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_REPEAT);
    if (target == GL_TEXTURE_2D)
        f.m_glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    f.m_glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    f.m_glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, GLint(maxLevel));
    f.m_glTexParameteri(target, GL_GENERATE_MIPMAP, generateMipmaps ? 1 : 0);
    f.m_glTexParameterf(target, GL_TEXTURE_LOD_BIAS, 0.0f);
    if (glDeviceFacts().m_maxAnisotropy > 0.0f)
        f.m_glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
}

void PTextureUtilsGL::defineLevel2D(GLenum target, uint32_t level, const PTextureFormatGL& format, uint32_t width,
                                    uint32_t height, bool replace)
{
    const PGLFunctions& f = gl();
    if (isCompressed(format)) {
        f.m_glCompressedTexImage2D(target, GLint(level), format.m_glInternalFormat, compressedEdge(width),
                                    compressedEdge(height), 0, GLsizei(levelByteSize(format, width, height, 1)), nullptr);
    } else if (replace) {
        f.m_glTexSubImage2D(target, GLint(level), 0, 0, GLsizei(width), GLsizei(height), format.m_glFormat, format.m_glType,
                             nullptr);
    } else {
        f.m_glTexImage2D(target, GLint(level), GLint(format.m_glInternalFormat), GLsizei(width), GLsizei(height), 0,
                          format.m_glFormat, format.m_glType, nullptr);
    }
}

void PTextureUtilsGL::defineLevel3D(uint32_t level, const PTextureFormatGL& format, uint32_t width, uint32_t height,
                                    uint32_t depth, bool replace)
{
    const PGLFunctions& f = gl();
    const GLsizei size = GLsizei(levelByteSize(format, width, height, depth));
    if (isCompressed(format)) {
        if (replace)
            f.m_glCompressedTexSubImage3D(GL_TEXTURE_3D, GLint(level), 0, 0, 0, GLsizei(width), GLsizei(height),
                                           GLsizei(depth), format.m_glInternalFormat, size, nullptr);
        else
            f.m_glCompressedTexImage3D(GL_TEXTURE_3D, GLint(level), format.m_glInternalFormat, GLsizei(width),
                                        GLsizei(height), GLsizei(depth), 0, size, nullptr);
    } else if (replace) {
        f.m_glTexSubImage3D(GL_TEXTURE_3D, GLint(level), 0, 0, 0, GLsizei(width), GLsizei(height), GLsizei(depth),
                             format.m_glFormat, format.m_glType, nullptr);
    } else {
        f.m_glTexImage3D(GL_TEXTURE_3D, GLint(level), GLint(format.m_glInternalFormat), GLsizei(width),
                          GLsizei(height), GLsizei(depth), 0, format.m_glFormat, format.m_glType, nullptr);
    }
}

} // namespace Quelm::PRendering
