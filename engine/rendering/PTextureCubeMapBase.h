#pragma once

#include <cstdint>

#include "engine/rendering/PTextureCommonBase.h"

namespace Quelm::PRendering {

// The edge length of a cube map's faces.
class PTextureCubeMapBase : public PTextureCommonBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureCubeMapBase>;
    using PReflectedParent = PTextureCommonBase;
    static void registerMembers(PClassDescriptor& d);

    // The kind-checked render-target setter of cube maps.
    PResult setRenderTarget(PRenderTargetBase* target) { return setRenderTargetOfKind(kKindCubeMap, target); }

    uint32_t m_size = 0; // edge length of every face
};

} // namespace Quelm::PRendering
