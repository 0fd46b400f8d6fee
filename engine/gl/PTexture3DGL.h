#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/rendering/PTexture3DBase.h"

namespace Quelm::PRendering {

// The GL half of a volume texture: its ring of GL copies on GL_TEXTURE_3D.
class PTexture3DGL : public PTexture3DBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture3DGL>;
    using PReflectedParent = PTexture3DBase;
    static void registerMembers(PClassDescriptor& d);

    PTexture3DGL();
    ~PTexture3DGL();
    PTexture3DGL(const PTexture3DGL&) = delete;
    PTexture3DGL& operator=(const PTexture3DGL&) = delete;

    bool isCreated() const { return m_buffers.getCount() > 0 && m_buffers[0].m_glTexture != 0; }
    // As for 2D textures.
    PResult createTexture();
    PResult destroyTexture();
    void updateLevelFromPixelBuffer(uint32_t level, uint32_t width, uint32_t height, uint32_t depth);
    void waitUntilBuffersIdle();

    PSharray<PTextureBufferGL> m_buffers;

private:
    void allocateLevels(const PTextureFormatGL& format);
};

} // namespace Quelm::PRendering
