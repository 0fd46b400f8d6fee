/*
 * Gives the base behaviour of a mesh instance's dynamic-mesh state: it asks for no preprocess
 * bytes, and its preprocess step succeeds without touching the block. It also finds the mesh on
 * which reflection constructs an instance.
 */
#include "engine/rendering/PDynamicMeshInstance.h"

#include "engine/core/reflection/PNamespace.h"
#include "engine/rendering/PDynamicMesh.h"

namespace Quelm::PRendering {

uint32_t PDynamicMeshInstance::getPreprocessSize(const PMeshDrawRecord*) { return 0; }

PResult PDynamicMeshInstance::preprocess(PPreprocessRingBufferBlock*, const PMeshDrawRecord*) { return PRESULT_OK; }

PGeometry::PDynamicMesh* PDynamicMeshInstance::findDefaultDynamicMesh()
{
    PClassDescriptor* meshClass = PNamespace::GetGlobalNamespace()->getClassDescriptor(kConcreteMeshClass);
    // The class is found by name alone, so its type is checked before its default object is
    // converted to a PDynamicMesh.
    if (!meshClass || !meshClass->isTypeOf(*getTypeDescriptor<PGeometry::PDynamicMesh>()))
        return nullptr;
    PBase* mesh = meshClass->getDefaultObject();
    return mesh ? objectFromReflected<PGeometry::PDynamicMesh>(mesh) : nullptr;
}

void PDynamicMeshInstance::registerMembers(PClassDescriptor& d)
{
    addMember<&PDynamicMeshInstance::m_dynamicMesh>(d, "m_dynamicMesh", 8);
}

} // namespace Quelm::PRendering
