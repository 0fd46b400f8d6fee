/*
 * Does the GL work that the 2D, volume and cube-map textures have in common. Creation runs through
 * createTextureSlots, which names and binds a slot, sets its default parameters and calls back
 * into the texture, whose level loop ends in defineLevel2D or defineLevel3D. Transfers use
 * computeMipLayout to place the levels in one buffer and uploadLevels to define them from it. Both
 * walk the levels with the same edge and size functions, so offsets and uploads agree.
 */
#include "engine/gl/PTextureUtilsGL.h"

#include <GL/glext.h>

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PUseCount.h"

namespace Quelm::PRendering {

bool PTextureUtilsGL::s_floatCubeMapWarned = false;

namespace {

uint64_t roundUpTo4(uint64_t value) { return (value + 3) & ~uint64_t(3); }

} // namespace

// A null format, or one whose m_glFormat is 0, gets GL_TEXTURE_2D whatever the device supports.
GLenum PTextureUtilsGL::choose2DTarget(const PTextureFormatBase* format)
{
    const PTextureFormatGL* glFormat = glFormatOf(format);
    if (glFormat && glFormat->m_glFormat != 0 && isFloatType(*glFormat) && !glDeviceFacts().m_floatTextures)
        return GL_TEXTURE_RECTANGLE_ARB;
    return GL_TEXTURE_2D;
}

void PTextureUtilsGL::SetupGLDefaultTextureParameters(const PTextureFormatBase* format, GLenum target,
                                                      uint32_t maxLevel, bool generateMipmaps)
{
    const PTextureFormatGL* glFormat = glFormatOf(format);
    const bool floatFormat = glFormat && isFloatType(*glFormat);
    // Only a message: the parameters below are still set. The flag is static, so one warning
    // serves all textures.
    if (target == GL_TEXTURE_CUBE_MAP && floatFormat && !glDeviceFacts().m_floatTextures && !s_floatCubeMapWarned) {
        ttyPrintf(PTTY_INFO, "PTextureUtilsGL::SetupGLDefaultTextureParameters: This hardware does not support "
                             "floating point cubemap textures.\n");
        s_floatCubeMapWarned = true;
    }
    const uint32_t internalFormat = glFormat ? glFormat->m_glInternalFormat : 0;
    // Only these three 32-bit float formats lose linear filtering on the rectangle target;
    // half-float formats keep it.
    const bool nearest = target == GL_TEXTURE_RECTANGLE_ARB &&
                         (internalFormat == GL_RGBA32F || internalFormat == GL_LUMINANCE32F_ARB ||
                          internalFormat == GL_LUMINANCE_ALPHA32F_ARB);

    const PGLFunctions& f = gl();
    // A mipmap filter is chosen only when there are levels below the top one, since it would leave
    // a one-level texture without a valid chain to sample.
    if (nearest)
        f.m_glTexParameteri(target, GL_TEXTURE_MIN_FILTER, maxLevel ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    else
        f.m_glTexParameteri(target, GL_TEXTURE_MIN_FILTER, maxLevel ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    f.m_glTexParameteri(target, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    f.m_glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    f.m_glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    f.m_glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_REPEAT);
    const GLfloat border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    f.m_glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, border);
    if (target == GL_TEXTURE_2D)
        f.m_glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    if (target != GL_TEXTURE_RECTANGLE_ARB) {
        f.m_glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
        // Caps the chain at the last level the texture has; GL's default limit is far higher and
        // would count the absent levels as missing.
        f.m_glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, GLint(maxLevel));
        f.m_glTexParameteri(target, GL_GENERATE_MIPMAP, generateMipmaps ? 1 : 0);
        f.m_glTexParameterf(target, GL_TEXTURE_LOD_BIAS, 0.0f);
    }
    // Where the device reports 0 the parameter is not touched. The value 1 means no anisotropic
    // filtering.
    if (glDeviceFacts().m_maxAnisotropy > 0.0f)
        f.m_glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
}

// Multiplies before dividing, so formats under 8 bits per pixel keep their fraction until the end.
// A compressed 10 x 6 level at 4 bits counts as 12 x 8, which is 48 bytes; a 1 x 1 level still
// takes a full 4 x 4 block, 8 bytes.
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

// Gives 6 as 8 and 12 as 12, but leaves 2 and 1 alone, so small mip levels keep their true edge.
// Their byte size still counts whole blocks, as GL expects.
GLsizei PTextureUtilsGL::compressedEdge(uint32_t edge)
{
    const bool powerOfTwo = edge != 0 && (edge & (edge - 1)) == 0;
    return GLsizei(powerOfTwo ? edge : roundUpTo4(edge));
}

// For 5 x 5 at 32 bits and n = 2 the levels take 100, 16 and 4 bytes. They start at 0, 112 and
// 128, and the total is 144. The entry check adds 1 in 64 bits, so the largest n cannot wrap to 0
// and pass.
PResult PTextureUtilsGL::computeMipLayout(PTextureMapInfo::Level* layout, uint32_t n, uint32_t entries,
                                          uint32_t width, uint32_t height, const PTextureFormatBase& format,
                                          uint64_t& total)
{
    total = 0;
    if (!layout)
        return PRESULT_NULL_POINTER;
    // A count from a file may exceed the record: refuse it rather than write past the entries.
    if (uint64_t(n) + 1 > entries)
        return PRESULT_OUT_OF_RANGE;
    const bool compressed = isCompressed(format);
    uint64_t offset = 0;
    for (uint32_t level = 0; level <= n; ++level) {
        layout[level].m_address = uintptr_t(offset);
        // A compressed row is a row of blocks, four pixel rows high: width 10 at 4 bits gives 12 x
        // 4 x 4 / 8 = 24 bytes, three blocks of 8.
        const uint64_t rowWidth = compressed ? roundUpTo4(width) * 4 : width;
        layout[level].m_rowPitch = uint32_t(rowWidth * format.m_bitsPerPixel / 8);
        offset = (offset + levelByteSize(format, width, height, 1) + 15) & ~uint64_t(15);
        width = nextLevelEdge(width);
        height = nextLevelEdge(height);
    }
    for (uint32_t level = n + 1; level < entries; ++level)
        layout[level] = PTextureMapInfo::Level{};
    total = offset;
    return PRESULT_OK;
}

PResult PTextureUtilsGL::uploadLevels(GLenum target, const PTextureMapInfo::Level* layout, uint32_t n,
                                      uint32_t width, uint32_t height, const PTextureFormatBase& format)
{
    if (!layout)
        return PRESULT_NULL_POINTER;
    const PTextureFormatGL& glFormat = *glFormatOf(&format);
    const PGLFunctions& f = gl();
    for (uint32_t level = 0; level <= n; ++level) {
        // Whether this is an offset or a real pointer depends on the pixel-unpack binding at the
        // time of the call, so the caller must set that binding first.
        const void* data = reinterpret_cast<const void*>(layout[level].m_address);
        if (isCompressed(format))
            f.m_glCompressedTexImage2D(target, GLint(level), glFormat.m_glInternalFormat, compressedEdge(width),
                                        compressedEdge(height), 0, GLsizei(levelByteSize(format, width, height, 1)),
                                        data);
        else
            f.m_glTexImage2D(target, GLint(level), GLint(glFormat.m_glInternalFormat), GLsizei(width),
                              GLsizei(height), 0, glFormat.m_glFormat, glFormat.m_glType, data);
        width = nextLevelEdge(width);
        height = nextLevelEdge(height);
    }
    return PRESULT_OK;
}

void PTextureUtilsGL::ensureOneSlot(PSharray<PTextureBufferGL>& slots)
{
    if (slots.getCount() == 0) {
        PTextureBufferGL slot;
        slots.setStorage(slots.allocateCopy(1, &slot), 1);
    }
}

void PTextureUtilsGL::waitUntilBuffersIdle(PSharray<PTextureBufferGL>& slots)
{
    for (uint32_t i = 0; i < slots.getCount(); ++i)
        waitUntilUnused(slots[i].m_useCount);
}

// Does not wait for queued draws; callers do that first. Names are cleared even without GL,
// because createTextureSlots skips any slot whose name is not 0.
void PTextureUtilsGL::deleteSlotTextures(PSharray<PTextureBufferGL>& slots)
{
    PRenderContextLock lock;
    // Without a GL table the context is gone, and the names with it.
    const bool haveGL = gl().m_glDeleteTextures != nullptr;
    for (uint32_t i = 0; i < slots.getCount(); ++i) {
        const GLuint name = slots[i].m_glTexture;
        if (haveGL && name != 0)
            gl().m_glDeleteTextures(1, &name);
        slots[i].m_glTexture = 0;
    }
}

// Stays 0 if GL supplies no name.
uint32_t PTextureUtilsGL::generateTexture()
{
    GLuint name = 0;
    gl().m_glGenTextures(1, &name);
    return name;
}

// createTextureSlots, a template in the header, reaches GL through this function and its two
// neighbours, so the header needs no GL function table.
void PTextureUtilsGL::unbindPixelBuffer() { PRenderInterface::getInstance().bindPixelBuffer(0); }

void PTextureUtilsGL::bindSlotTexture(GLenum target, uint32_t name) { gl().m_glBindTexture(target, name); }

// The null data pointer means offset 0 when a pixel-unpack buffer is bound and no data otherwise.
// With replace, an uncompressed level must already have storage of at least this size; a
// compressed level is defined anew either way.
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
    // Width and height are rounded up to whole blocks here, depth is not: a compressed 6 x 6 x 2
    // level at 4 bits takes 8 x 8 x 2 x 4 / 8 = 64 bytes.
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
