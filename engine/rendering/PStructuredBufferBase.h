#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// An array of fixed-size elements for shaders. Clusters carry them; no device storage is made for them.
class PStructuredBufferBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PStructuredBufferBase>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_elementCount = 0;
    uint32_t m_elementSize = 0;
    uint32_t m_flags = 0;
    uint32_t m_reservedWord = 0; // not registered; nothing reads it
    uint8_t m_reservedByte = 0;  // not registered; nothing reads it
};

} // namespace Quelm::PRendering
