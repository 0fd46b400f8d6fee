/*
 * Gives a volume texture its GL textures. Creation names each slot that lacks a texture and
 * defines its levels on GL_TEXTURE_3D, an update refills one level in all slots, and destruction
 * waits for queued draws before the names go.
 */
#include "engine/gl/PTexture3DGL.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PTextureUtilsGL.h"

namespace Quelm::PRendering {

PTexture3DGL::PTexture3DGL() { PTextureUtilsGL::ensureOneSlot(m_buffers); }

PTexture3DGL::~PTexture3DGL() { waitUntilBuffersIdle(); }

void PTexture3DGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PTextureBufferGL>>("PSharray<PTextureBufferGL>");
    addMember<&PTexture3DGL::m_buffers>(d, "m_buffers");
}

// All three edges halve on their own and stop at 1: 64 x 16 x 4 is followed by 32 x 8 x 2, 16 x 4
// x 1 and 8 x 2 x 1.
void PTexture3DGL::allocateLevels(const PTextureFormatGL& format)
{
    uint32_t width = m_width, height = m_height, depth = m_depth;
    for (uint32_t level = 0; level <= PTextureUtilsGL::allocatedTopLevel(*this); ++level) {
        PTextureUtilsGL::defineLevel3D(level, format, width, height, depth, false);
        width = PTextureUtilsGL::nextLevelEdge(width);
        height = PTextureUtilsGL::nextLevelEdge(height);
        depth = PTextureUtilsGL::nextLevelEdge(depth);
    }
}

PResult PTexture3DGL::createTexture()
{
    PRenderContextLock lock;
    PTextureUtilsGL::ensureOneSlot(m_buffers);
    return PTextureUtilsGL::createTextureSlots(m_buffers, GL_TEXTURE_3D, *this,
                                               [this](const PTextureFormatGL& format) { allocateLevels(format); });
}

PResult PTexture3DGL::destroyTexture()
{
    if (!isCreated())
        return PRESULT_OK;
    waitUntilBuffersIdle();
    // Sets the slot names to 0, which is what isCreated tests, so a second call returns at once.
    PTextureUtilsGL::deleteSlotTextures(m_buffers);
    return PRESULT_OK;
}

void PTexture3DGL::waitUntilBuffersIdle() { PTextureUtilsGL::waitUntilBuffersIdle(m_buffers); }

// The sizes are those of the level, not of the texture. A pixel-unpack buffer must be bound, since
// the data comes from its offset 0.
void PTexture3DGL::updateLevelFromPixelBuffer(uint32_t level, uint32_t width, uint32_t height, uint32_t depth)
{
    if (isNullFormat(m_format))
        return;
    for (uint32_t i = 0; i < m_buffers.getCount(); ++i) {
        gl().m_glBindTexture(GL_TEXTURE_3D, m_buffers[i].m_glTexture);
        PTextureUtilsGL::defineLevel3D(level, *PTextureUtilsGL::glFormatOf(m_format), width, height, depth, true);
    }
}

} // namespace Quelm::PRendering
