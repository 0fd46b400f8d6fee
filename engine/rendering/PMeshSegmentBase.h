#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PSkinBoneRemap.h"

namespace Quelm::PGeometry {

// The stretch of a mesh drawn with one material and one primitive type, with its skinning palette.
class PMeshSegmentBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshSegmentBase>;
    static void registerMembers(PClassDescriptor& d);

    PMeshSegmentBase() = default;
    // The skin bones are copied into storage of the copy's own (none when that allocation fails).
    PMeshSegmentBase(const PMeshSegmentBase& other);
    PMeshSegmentBase& operator=(const PMeshSegmentBase& other);
    ~PMeshSegmentBase() = default;

    uint32_t m_materialIndex = 0;
    int32_t m_matrixIndex = -1; // -1: the mesh instance's own local-to-world matrix
    PArray<PSkinBoneRemap> m_skinBones;
    int32_t m_primitiveType = 6; // 0 points to 5 point sprites; 6 unset
};

} // namespace Quelm::PGeometry
