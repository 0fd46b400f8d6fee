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

    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

} // namespace Quelm::PRendering
