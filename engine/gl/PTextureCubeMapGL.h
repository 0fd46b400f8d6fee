#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/rendering/PTextureCubeMapBase.h"

namespace Quelm::PRendering {

// The GL half of a cube map: its ring of GL copies on GL_TEXTURE_CUBE_MAP.
class PTextureCubeMapGL : public PTextureCubeMapBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureCubeMapGL>;
    using PReflectedParent = PTextureCubeMapBase;
    static void registerMembers(PClassDescriptor& d);

    static constexpr uint32_t kFaceCount = 6;

    PTextureCubeMapGL();
    ~PTextureCubeMapGL();
    PTextureCubeMapGL(const PTextureCubeMapGL&) = delete;
    PTextureCubeMapGL& operator=(const PTextureCubeMapGL&) = delete;

    bool isCreated() const { return m_buffers.getCount() > 0 && m_buffers[0].m_glTexture != 0; }
    // As for 2D textures, six faces per level.
    PResult createTexture();
    PResult destroyTexture();
    // Render thread: regenerates the current slot's lower levels when GL generates them.
    void generateMipmaps();
    // Face 0 to 5 in the order +X, -X, +Y, -Y, +Z, -Z.
    void updateLevelFromPixelBuffer(uint32_t face, uint32_t level, uint32_t size);
    void waitUntilBuffersIdle();

    PSharray<PTextureBufferGL> m_buffers;

private:
    void allocateLevels(const PTextureFormatGL& format);
};

} // namespace Quelm::PRendering
