/*
 * Answers two questions about a segment drawn through modifier networks: how large its state block
 * is and how to set it up. The dynamic mesh does the work; this class checks its kind and hands it
 * the draw record, itself and the segment's network instance. The size and the setup describe the
 * same block, so getPreprocessSize and preprocess have to build the same request.
 */
#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/geometry/PModifierNetworkDynamicMesh.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/gl/PPreprocessRingBufferBlock.h"
#include "engine/rendering/PMeshDrawRecord.h"

namespace Quelm::PRendering {

PDynamicGeometry::PModifierNetworkDynamicMesh* PModifierNetworkDynamicMeshInstance::getNetworkMesh() const
{
    // The cast gives null both for a missing mesh and for one of another kind, so callers need a
    // single test.
    return dynamic_cast<PDynamicGeometry::PModifierNetworkDynamicMesh*>(m_dynamicMesh);
}

PDynamicGeometry::PModifierNetwork* PModifierNetworkDynamicMeshInstance::getSegmentNetwork(
    const PMeshDrawRecord* record) const
{
    PDynamicGeometry::PModifierNetworkDynamicMesh* mesh = getNetworkMesh();
    return mesh && record ? mesh->getSegmentNetwork(record->m_segmentIndex) : nullptr;
}

uint32_t PModifierNetworkDynamicMeshInstance::getPreprocessSize(const PMeshDrawRecord* record)
{
    PDynamicGeometry::PModifierNetworkDynamicMesh* mesh = getNetworkMesh();
    if (!mesh || !record)
        return 0;
    // The network instance in the request is null when the segment lies past the array; the mesh
    // is asked all the same.
    PDynamicGeometry::PModifierNetworkContext context{record, this, getModifierNetworkInstance(record->m_segmentIndex),
                                                      0};
    return mesh->getStateBlockSize(record->m_segmentIndex, &context);
}

PResult PModifierNetworkDynamicMeshInstance::preprocess(PPreprocessRingBufferBlock* block,
                                                        const PMeshDrawRecord* record)
{
    PDynamicGeometry::PModifierNetworkDynamicMesh* mesh = getNetworkMesh();
    // Having nothing to preprocess counts as success, in line with the size of 0 reported for a
    // missing mesh or record.
    if (!mesh || !record || !block)
        return PRESULT_OK;
    PDynamicGeometry::PModifierNetworkContext context{record, this, getModifierNetworkInstance(record->m_segmentIndex),
                                                      0};
    // The state block lies behind the ring's header, whose busy word the job's waiter clears.
    return mesh->initializeStateBlock(record->m_segmentIndex,
                                      PDynamicGeometry::PModifierNetworkStateBlock::fromPrefix(block), &context,
                                      &block->m_busy);
}

void PModifierNetworkDynamicMeshInstance::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PDynamicGeometry::PModifierNetworkInstance*>>("PArray<PModifierNetworkInstance *>");
    addMember<&PModifierNetworkDynamicMeshInstance::m_modifierNetworkInstances>(d, "m_modifierNetworkInstances", 8);
}

} // namespace Quelm::PRendering
