#pragma once

#include <cstdint>

#include "engine/rendering/PTextureCommonBase.h"

namespace Quelm::PRendering {

// The size of a volume texture's top level.
class PTexture3DBase : public PTextureCommonBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture3DBase>;
    using PReflectedParent = PTextureCommonBase;
    static void registerMembers(PClassDescriptor& d);

    // The kind-checked render-target setter of volume textures.
    PResult setRenderTarget(PRenderTargetBase* target) { return setRenderTargetOfKind(kKind3D, target); }

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_depth = 0;
};

} // namespace Quelm::PRendering
