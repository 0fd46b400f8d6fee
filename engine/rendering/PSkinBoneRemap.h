#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {

// One entry of a segment's skinning palette: the joint that moves the bone and the bone's skeleton matrix.
class PSkinBoneRemap : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSkinBoneRemap>;
    static void registerMembers(PClassDescriptor& d);

    // No defaults: a new entry is left unset until its builder fills it.
    uint16_t m_hierarchyMatrixIndex;
    uint16_t m_skeletonMatrixIndex;
};

} // namespace Quelm::PGeometry
