#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// One GL copy of a texture (a slot of its ring) and the number of recorded draws still to sample it.
class PTextureBufferGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureBufferGL>;
    static void registerMembers(PClassDescriptor&) {}

    uint32_t m_glTexture = 0;
    int32_t m_useCount = 0;
};

} // namespace Quelm::PRendering
