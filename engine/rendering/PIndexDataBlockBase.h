#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {

// The indices of a mesh segment: how many, how wide, and the range of values they hold.
class PIndexDataBlockBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PIndexDataBlockBase>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_minimumIndex = 0;
    uint32_t m_maximumIndex = 0;
    uint32_t m_elementCount = 0;
    uint8_t m_type = 52; // a type ID; 52 is no type
    uint8_t m_memoryType = 0;
    uint8_t m_mapState = 0;
    uint32_t m_currentSlot = 0;
};

} // namespace Quelm::PGeometry
