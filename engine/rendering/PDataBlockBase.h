#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {

// The layout of a vertex data block: equal-sized elements, and the GL buffer ring's state.
class PDataBlockBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PDataBlockBase>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_stride = 0;
    uint32_t m_elementCount = 0;
    uint32_t m_currentSlot = 0;
    uint8_t m_mapState = 0; // 0 not mapped, 2 mapped for writing
    uint8_t m_memoryType = 0;
};

} // namespace Quelm::PGeometry
