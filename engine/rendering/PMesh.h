#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PString.h"
#include "engine/core/maths/PMatrix4.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PSkeletonJointBounds.h"

namespace Quelm::PGeometry {

// Drawable geometry: segments drawn in order, an optional joint hierarchy (default pose, parents, names,
// skeleton matrices and bounds; a parent joint precedes its children) and the materials it was authored with.
// Storage the mesh does not own (a cluster's) is never freed by it.
class PMesh : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMesh>;
    static void registerMembers(PClassDescriptor& d);

    PMesh() = default;
    PMesh(const PMesh& other) : PBase() { *this = other; }
    // Every member gets storage of its own; one whose copy fails is left empty.
    PMesh& operator=(const PMesh& other);
    // Releases the members in reverse order.
    ~PMesh();

    // Releases the members in order, leaving all seven empty; the mesh can be filled again.
    void clear();

    PArray<PMeshSegment> m_meshSegments;
    PArray<PMatrix4> m_skeletonMatrices;
    PArray<PSkeletonJointBounds> m_skeletonBounds;
    PArray<PMatrix4> m_defaultPose;
    PArray<PString> m_matrixNames;
    PArray<int32_t> m_matrixParents; // -1: attached to the instance's local-to-world matrix
    PMaterialSet m_defaultMaterials;
};

} // namespace Quelm::PGeometry
