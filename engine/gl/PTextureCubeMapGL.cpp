/*
 * Gives a cube map its GL textures, with six square faces per level in each slot. Whole-texture
 * steps such as binding and mipmap generation use GL_TEXTURE_CUBE_MAP, while level data is defined
 * on the target of a single face.
 */
#include "engine/gl/PTextureCubeMapGL.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PTextureUtilsGL.h"

namespace Quelm::PRendering {

PTextureCubeMapGL::PTextureCubeMapGL() { PTextureUtilsGL::ensureOneSlot(m_buffers); }

PTextureCubeMapGL::~PTextureCubeMapGL() { waitUntilBuffersIdle(); }

void PTextureCubeMapGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PTextureBufferGL>>("PSharray<PTextureBufferGL>");
    addMember<&PTextureCubeMapGL::m_buffers>(d, "m_buffers");
}

void PTextureCubeMapGL::allocateLevels(const PTextureFormatGL& format)
{
    uint32_t size = m_size;
    for (uint32_t level = 0; level <= PTextureUtilsGL::allocatedTopLevel(*this); ++level) {
        // GL numbers the face targets consecutively from +X, so face 3 is -Y. All six faces get
        // the same edge before it is halved, because a cube map is complete only with equal faces
        // at a level.
        for (uint32_t face = 0; face < kFaceCount; ++face)
            PTextureUtilsGL::defineLevel2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, format, size, size, false);
        size = PTextureUtilsGL::nextLevelEdge(size);
    }
}

PResult PTextureCubeMapGL::createTexture()
{
    PRenderContextLock lock;
    PTextureUtilsGL::ensureOneSlot(m_buffers);
    return PTextureUtilsGL::createTextureSlots(m_buffers, GL_TEXTURE_CUBE_MAP, *this,
                                               [this](const PTextureFormatGL& format) { allocateLevels(format); });
}

PResult PTextureCubeMapGL::destroyTexture()
{
    if (!isCreated())
        return PRESULT_OK;
    waitUntilBuffersIdle();
    PTextureUtilsGL::deleteSlotTextures(m_buffers);
    return PRESULT_OK;
}

void PTextureCubeMapGL::generateMipmaps()
{
    if (!(m_textureFlags & kGenerateMipmaps))
        return;
    const PGLFunctions& f = gl();
    f.m_glBindTexture(GL_TEXTURE_CUBE_MAP, PTextureUtilsGL::slotTexture(m_buffers, m_currentSlot));
    // One call on the cube target covers all six faces.
    f.m_glGenerateMipmapEXT(GL_TEXTURE_CUBE_MAP);
    f.m_glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

void PTextureCubeMapGL::waitUntilBuffersIdle() { PTextureUtilsGL::waitUntilBuffersIdle(m_buffers); }

void PTextureCubeMapGL::updateLevelFromPixelBuffer(uint32_t face, uint32_t level, uint32_t size)
{
    // A face of 6 or more would add up to a target that is no cube face, so it is ignored like a
    // null format.
    if (isNullFormat(m_format) || face >= kFaceCount)
        return;
    // Writes one face in all slots; filling a whole level takes six calls, each with that face's
    // data at offset 0 of the bound buffer.
    for (uint32_t i = 0; i < m_buffers.getCount(); ++i) {
        gl().m_glBindTexture(GL_TEXTURE_CUBE_MAP, m_buffers[i].m_glTexture);
        PTextureUtilsGL::defineLevel2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level,
                                       *PTextureUtilsGL::glFormatOf(m_format), size, size, true);
    }
}

} // namespace Quelm::PRendering
