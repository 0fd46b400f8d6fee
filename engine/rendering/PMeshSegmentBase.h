#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {

// The stretch of a mesh drawn with one material and one primitive type.
class PMeshSegmentBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshSegmentBase>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_materialIndex = 0;
    int32_t m_matrixIndex = -1; // -1: the mesh instance's own local-to-world matrix
    int32_t m_primitiveType = 6; // unset
};

} // namespace Quelm::PGeometry
