#pragma once

#include <cstdint>

#include "engine/rendering/PTextureCommonBase.h"

namespace Quelm::PRendering {

// The size of a 2D texture's top level.
class PTexture2DBase : public PTextureCommonBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture2DBase>;
    using PReflectedParent = PTextureCommonBase;
    static void registerMembers(PClassDescriptor& d);

    // Stores size, format and mip count (nothing reaches GL). 3 and no change when the count needs a larger
    // size than the texture has.
    PResult setDimensions(uint32_t width, uint32_t height, PTextureFormatBase* format, uint32_t mipmapCount);
    // m_maxMipLevel from the size when GL generates the levels, else the stored count.
    void updateMipLevelCount();
    // The kind-checked render-target setter of 2D textures.
    PResult setRenderTarget(PRenderTargetBase* target) { return setRenderTargetOfKind(kKind2D, target); }

    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

} // namespace Quelm::PRendering
