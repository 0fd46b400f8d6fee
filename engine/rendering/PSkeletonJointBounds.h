#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {

// The axis-aligned box of one joint, in the space of a joint of the hierarchy.
class PSkeletonJointBounds : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSkeletonJointBounds>;
    static void registerMembers(PClassDescriptor& d);

    float m_min[3] = {0, 0, 0};
    uint32_t m_hierarchyMatrixIndex = 0;
    float m_size[3] = {0, 0, 0};
    uint32_t m_pad = 0; // carried and copied, never read
};

} // namespace Quelm::PGeometry
