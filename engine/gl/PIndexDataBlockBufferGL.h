#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {

// One GL buffer of an index data block's ring and the number of recorded draws still to read it.
class PIndexDataBlockBufferGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PIndexDataBlockBufferGL>;
    static void registerMembers(PClassDescriptor&) {}

    uint32_t m_glBuffer = 0;
    int32_t m_useCount = 0;
};

} // namespace Quelm::PGeometry
