/*
 * Builds mesh instances and keeps their segment contexts and pose sized to the mesh they draw.
 * Creation in a cluster and through reflection both run the constructor, which only stores
 * pointers, and then setMesh, which allocates the two arrays; if that fails, the half-built
 * instance is taken down again. Code that uses the constructor alone has to call setMesh before it
 * reads a context or the pose. Visibility goes out through the bounds object, which points back at
 * the instance only while it is shown.
 */
#include "engine/rendering/PMeshInstance.h"

#include <new>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/rendering/PDynamicMeshInstance.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstanceBounds.h"

namespace Quelm::PRendering {

PMeshInstance::PMeshInstance(PGeometry::PMesh* mesh)
    : m_mesh(mesh), m_materialSet(mesh ? &mesh->m_defaultMaterials : nullptr)
{
}

PMeshInstance::~PMeshInstance()
{
    m_segmentContext.freeStorage();
    m_currentPose.freeStorage();
}

PMeshInstance* PMeshInstance::createInCluster(PCluster& cluster, PGeometry::PMesh* mesh)
{
    PClassDescriptor* descriptor = getTypeDescriptor<PMeshInstance>();
    PInstanceList* list = cluster.allocateInstanceListFor(1, descriptor, 0);
    PBase* object = list ? list->getObject(0) : nullptr;
    if (!object)
        return nullptr;
    // The list hands out the reflected address, and startFromReflected maps it back to the start
    // of the object, where placement new has to build.
    auto* instance = ::new (descriptor->startFromReflected(object)) PMeshInstance(mesh);
    // A null mesh passes the constructor and is refused here, so it too ends in destroyObject and
    // a null result.
    if (instance->setMesh(mesh) != PRESULT_OK) {
        cluster.destroyObject(object);
        return nullptr;
    }
    return instance;
}

bool PMeshInstance::constructOnDefaultMesh(void* memory)
{
    PBase* mesh = getTypeDescriptor<PGeometry::PMesh>()->getDefaultObject();
    if (!mesh)
        return false;
    auto* instance = ::new (memory) PMeshInstance(objectFromReflected<PGeometry::PMesh>(mesh));
    if (instance->setMesh(instance->m_mesh) == PRESULT_OK)
        return true;
    // The memory is the caller's, so only the destructor runs; it releases contexts that setMesh
    // may have adopted before the pose allocation failed.
    instance->~PMeshInstance();
    return false;
}

PResult PMeshInstance::setMesh(PGeometry::PMesh* mesh)
{
    if (!mesh)
        return PRESULT_NULL_POINTER;
    const uint32_t segments = mesh->m_meshSegments.getCount();
    // Going from 3 segments to 5 builds five fresh contexts, while 3 to 3 keeps the old ones with
    // their lights and stream bindings. A mesh without segments adopts a null block with count 0.
    if (segments != m_segmentContext.getCount()) {
        PMeshInstanceSegmentContext* contexts = nullptr;
        if (segments) {
            contexts = PArray<PMeshInstanceSegmentContext>::allocateBlock(segments);
            if (!contexts)
                return PRESULT_OUT_OF_MEMORY;
            PArray<PMeshInstanceSegmentContext>::constructElements(contexts, segments);
        }
        // Adopted only once fully constructed, so a failed allocation above leaves the old
        // contexts in place.
        m_segmentContext.adoptOwned(contexts, segments);
    }

    const uint32_t matrices = mesh->m_defaultPose.getCount();
    if (matrices != m_currentPose.getCount()) {
        PMatrix4* pose = nullptr;
        if (matrices) {
            pose = PArray<PMatrix4>::allocateBlock(matrices);
            if (!pose)
                return PRESULT_OUT_OF_MEMORY;
            PArray<PMatrix4>::constructElements(pose, matrices);
        }
        m_currentPose.adoptOwned(pose, matrices);
    }
    // Every call, so that binding a mesh again resets the pose.
    if (m_currentPose.data() && mesh->m_defaultPose.data() && matrices)
        for (uint32_t i = 0; i < matrices; ++i)
            m_currentPose[i] = mesh->m_defaultPose[i];

    m_mesh = mesh;
    m_materialSet = &mesh->m_defaultMaterials; // kept as the system has it: callers with a set of their own put it back
    return PRESULT_OK;
}

void PMeshInstance::setVisibilityFromAnimation(const kvo::Vectormath::Scalar::Aos::Vector4* visibility)
{
    // Without bounds there is nowhere to record visibility, so the call changes nothing.
    if (!visibility || !m_bounds)
        return;
    m_bounds->m_meshInstance = visibility->getX() > 0.0f ? this : nullptr;
}

void PMeshInstance::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PMeshInstanceSegmentContext>>("PArray<PMeshInstanceSegmentContext>");
    addMember<&PMeshInstance::m_mesh>(d, "m_mesh", 8);
    addMember<&PMeshInstance::m_localToWorldMatrix>(d, "m_localToWorldMatrix", 8);
    addMember<&PMeshInstance::m_currentPose>(d, "m_currentPose", 8);
    addMember<&PMeshInstance::m_materialSet>(d, "m_materialSet", 8);
    addMember<&PMeshInstance::m_instanceSegment>(d, "m_instanceSegment", 8);
    addMember<&PMeshInstance::m_dynamicMeshInstance>(d, "m_dynamicMeshInstance", 8);
    addMember<&PMeshInstance::m_bounds>(d, "m_bounds", 8);
    addMember<&PMeshInstance::m_lodLevel>(d, "m_lodLevel", 8);
    addMember<&PMeshInstance::m_segmentContext>(d, "m_segmentContext", 8);
    addMethod<&PMeshInstance::setVisibilityFromAnimation>(d, "setVisibilityFromAnimation");
    addMethod<&PMeshInstance::getLocalToWorldMatrix>(d, "getLocalToWorldMatrix");
    addMethod<&PMeshInstance::getBounds>(d, "getBounds");
    addMethod<&PMeshInstance::getMesh>(d, "getMesh");
}

} // namespace Quelm::PRendering
