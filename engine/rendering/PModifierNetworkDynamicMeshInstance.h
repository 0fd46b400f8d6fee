#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/rendering/PDynamicMeshInstance.h"

namespace Quelm::PDynamicGeometry {
class PModifierNetwork;
class PModifierNetworkDynamicMesh;
class PModifierNetworkInstance;
} // namespace Quelm::PDynamicGeometry

namespace Quelm::PRendering {

// The dynamic-mesh state of an instance drawn through modifier networks: one network instance per segment of
// the mesh, not owned (they belong to the cluster).
class PModifierNetworkDynamicMeshInstance : public PDynamicMeshInstance {
public:
    using PDescriptor = PDynamicMeshInstanceDescriptor<PModifierNetworkDynamicMeshInstance>;
    using PReflectedParent = PDynamicMeshInstance;
    static void registerMembers(PClassDescriptor& d);

    explicit PModifierNetworkDynamicMeshInstance(PGeometry::PDynamicMesh* mesh) : PDynamicMeshInstance(mesh) {}
    // Frees the array's storage when owned; the network instances stay.
    ~PModifierNetworkDynamicMeshInstance() override { m_modifierNetworkInstances.freeStorage(); }

    // Both ask the modifier-network dynamic mesh about the record's segment, with the request {record, this
    // instance, the segment's network instance, 0}: the state block's size (0 without a network, or when the mesh
    // is of another kind), and its layout behind the block's header, whose busy word it is.
    uint32_t getPreprocessSize(const PMeshDrawRecord* record) override;
    PResult preprocess(PPreprocessRingBufferBlock* block, const PMeshDrawRecord* record) override;

    // The modifier-network dynamic mesh this instance draws; null for another kind of mesh.
    PDynamicGeometry::PModifierNetworkDynamicMesh* getNetworkMesh() const;
    // The network that the mesh runs for the record's segment; null without one.
    PDynamicGeometry::PModifierNetwork* getSegmentNetwork(const PMeshDrawRecord* record) const;

    // The network instance of a segment; null past the array (a damaged cluster's segment index).
    PDynamicGeometry::PModifierNetworkInstance* getModifierNetworkInstance(uint32_t segment) const
    {
        return segment < m_modifierNetworkInstances.getCount() ? m_modifierNetworkInstances[segment] : nullptr;
    }

    PArray<PDynamicGeometry::PModifierNetworkInstance*> m_modifierNetworkInstances;
};

} // namespace Quelm::PRendering
