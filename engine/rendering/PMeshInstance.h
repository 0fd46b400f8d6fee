#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/maths/PMatrix4.h"
#include "engine/core/maths/Vectors.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PMeshInstanceSegmentContext.h"

namespace Quelm {
class PCluster;
class PWorldMatrix;
} // namespace Quelm
namespace Quelm::PGeometry {
class PMesh;
class PMaterialSet;
class PMeshSegment;
} // namespace Quelm::PGeometry
namespace Quelm::PLOD {
class PLODLevel;
}

namespace Quelm::PRendering {

class PDynamicMeshInstance;
class PMeshInstanceBounds;

// Reflection builds an instance on the mesh class's default object, as createInCluster builds one on a mesh.
template <typename T>
class PMeshInstanceDescriptor : public PClassDescriptorWithoutDefaultConstructor<T> {
public:
    using PClassDescriptorWithoutDefaultConstructor<T>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override { return T::constructOnDefaultMesh(memory); }
};

// One drawable placement of a mesh: the mesh, where it stands, the materials of its segments, its own pose and
// one draw context per segment. The objects it points at belong to others.
class PMeshInstance : public PBase {
public:
    using PDescriptor = PMeshInstanceDescriptor<PMeshInstance>;
    static void registerMembers(PClassDescriptor& d);

    // Bound to nothing yet: the mesh and its default materials, everything else null or empty.
    explicit PMeshInstance(PGeometry::PMesh* mesh);
    PMeshInstance(const PMeshInstance&) = delete;
    PMeshInstance& operator=(const PMeshInstance&) = delete;
    // Releases the segment contexts and the pose when owned; leaves what it points at alone.
    ~PMeshInstance();

    // A new instance of the mesh in the cluster, bound to it. Null when the cluster cannot hold it, and also when
    // binding fails for want of memory: such an instance's contexts would not match its mesh.
    static PMeshInstance* createInCluster(PCluster& cluster, PGeometry::PMesh* mesh);
    // Reflection's in-place construction: false without a mesh default object or memory.
    static bool constructOnDefaultMesh(void* memory);

    // One context per segment of the mesh (kept when the count is the same, new ones otherwise) and the mesh's
    // default pose; then the mesh and its default materials, over a set a caller may have put in. 13 without
    // memory: the contexts may then be replaced already, the mesh and materials are not.
    PResult setMesh(PGeometry::PMesh* mesh);

    // Script methods.
    // The bounds name this instance while the vector's first component is above 0 (NaN is not), else none.
    void setVisibilityFromAnimation(const kvo::Vectormath::Scalar::Aos::Vector4* visibility);
    PWorldMatrix* getLocalToWorldMatrix() { return m_localToWorldMatrix; }
    PMeshInstanceBounds* getBounds() { return m_bounds; }
    PGeometry::PMesh& getMesh() { return *m_mesh; }

    // The context of a segment; null past the contexts (a damaged cluster's segment index).
    PMeshInstanceSegmentContext* getSegmentContext(uint32_t segment)
    {
        return segment < m_segmentContext.getCount() ? &m_segmentContext[segment] : nullptr;
    }

    PGeometry::PMesh* m_mesh;
    PWorldMatrix* m_localToWorldMatrix = nullptr;
    PArray<PMatrix4> m_currentPose;
    PGeometry::PMaterialSet* m_materialSet;
    PGeometry::PMeshSegment* m_instanceSegment = nullptr;
    PDynamicMeshInstance* m_dynamicMeshInstance = nullptr;
    PMeshInstanceBounds* m_bounds = nullptr;
    PLOD::PLODLevel* m_lodLevel = nullptr;
    PArray<PMeshInstanceSegmentContext> m_segmentContext;
};

} // namespace Quelm::PRendering
