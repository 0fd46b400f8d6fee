#include "engine/gl/PTexture2DGL.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PTextureUtilsGL.h"

namespace Quelm::PRendering {

PTexture2DGL::PTexture2DGL() { PTextureUtilsGL::ensureOneSlot(m_buffers); }

void PTexture2DGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PTextureBufferGL>>("PSharray<PTextureBufferGL>");
    addMember<&PTexture2DGL::m_buffers>(d, "m_buffers");
}

PResult PTexture2DGL::createTexture()
{
    PRenderContextLock lock;
    PTextureUtilsGL::ensureOneSlot(m_buffers);
    m_target = GL_TEXTURE_2D;
    PTextureUtilsGL::createTextureSlots(m_buffers, m_target, *this, [this](const PTextureFormatGL& format) {
        uint32_t width = m_width, height = m_height;
        for (uint32_t level = 0; level <= PTextureUtilsGL::allocatedTopLevel(*this); ++level) {
            PTextureUtilsGL::defineLevel2D(m_target, level, format, width, height, false);
            width = PTextureUtilsGL::nextLevelEdge(width);
            height = PTextureUtilsGL::nextLevelEdge(height);
        }
    });
    return PRESULT_OK;
}

void PTexture2DGL::uploadLevel(uint32_t level, uint32_t width, uint32_t height)
{
    if (isNullFormat(m_format))
        return;
    for (uint32_t i = 0; i < m_buffers.getCount(); ++i) {
        gl().m_glBindTexture(m_target, m_buffers[i].m_glTexture);
        PTextureUtilsGL::defineLevel2D(m_target, level, *PTextureUtilsGL::glFormatOf(m_format), width, height, true);
    }
}

} // namespace Quelm::PRendering
