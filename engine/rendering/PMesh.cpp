/*
 * Copies, empties and destroys a mesh's segments, skeleton arrays and default materials, and
 * registers them for reflection. Copying treats the arrays one by one without reporting failure,
 * so after a copy the counts tell what arrived. The default materials are pointers to objects the
 * mesh does not own, so emptying that set leaves the materials themselves alone.
 */
#include "engine/rendering/PMesh.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"

namespace Quelm::PGeometry {

namespace {

// Never a count without storage: a failed copy leaves the array empty.
template <typename A>
void copyArray(A& target, const A& source)
{
    // The assignment's outcome is judged by the counts: if the source has 12 elements and the
    // target does not end up with 12, the target is emptied.
    PClassTraits<A>::assign(target, source);
    if (target.getCount() != source.getCount())
        target.freeStorage();
}

void emptyMaterials(PMaterialSet& set) { set.m_materials.setStorage(nullptr, 0); }

} // namespace

PMesh& PMesh::operator=(const PMesh& other)
{
    if (this == &other)
        return *this;
    // An array that fails does not stop the ones after it, so names can be present while parents
    // are empty.
    copyArray(m_meshSegments, other.m_meshSegments);
    copyArray(m_skeletonMatrices, other.m_skeletonMatrices);
    copyArray(m_skeletonBounds, other.m_skeletonBounds);
    copyArray(m_defaultPose, other.m_defaultPose);
    copyArray(m_matrixNames, other.m_matrixNames);
    copyArray(m_matrixParents, other.m_matrixParents);
    // The set's own assignment applies the same rule of no count without storage.
    m_defaultMaterials = other.m_defaultMaterials;
    return *this;
}

PMesh::~PMesh()
{
    // Release runs in the reverse of the order used for copying.
    emptyMaterials(m_defaultMaterials);
    m_matrixParents.freeStorage();
    m_matrixNames.freeStorage();
    m_defaultPose.freeStorage();
    m_skeletonBounds.freeStorage();
    m_skeletonMatrices.freeStorage();
    m_meshSegments.freeStorage();
}

// Leaves the mesh empty but usable; arrays whose count is already zero are not touched.
void PMesh::clear()
{
    if (m_meshSegments.getCount())
        m_meshSegments.freeStorage();
    if (m_skeletonMatrices.getCount())
        m_skeletonMatrices.freeStorage();
    if (m_skeletonBounds.getCount())
        m_skeletonBounds.freeStorage();
    if (m_defaultPose.getCount())
        m_defaultPose.freeStorage();
    if (m_matrixNames.getCount())
        m_matrixNames.freeStorage();
    if (m_matrixParents.getCount())
        m_matrixParents.freeStorage();
    if (m_defaultMaterials.m_materials.getCount())
        emptyMaterials(m_defaultMaterials);
}

void PMesh::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PMeshSegment>>("PArray<PMeshSegment>");
    registerClass<PArray<PMatrix4>>("PArray<PMatrix4>");
    registerClass<PArray<PSkeletonJointBounds>>("PArray<PSkeletonJointBounds>");
    // The element is int32_t in C++ but carries the name PInt32 in the registered class name.
    registerClass<PArray<int32_t>>("PArray<PInt32>");
    addMember<&PMesh::m_meshSegments>(d, "m_meshSegments", 8);
    addMember<&PMesh::m_skeletonMatrices>(d, "m_skeletonMatrices", 8);
    addMember<&PMesh::m_skeletonBounds>(d, "m_skeletonBounds", 8);
    addMember<&PMesh::m_defaultPose>(d, "m_defaultPose", 8);
    addMember<&PMesh::m_matrixNames>(d, "m_matrixNames", 8);
    addMember<&PMesh::m_matrixParents>(d, "m_matrixParents", 8);
    addMember<&PMesh::m_defaultMaterials>(d, "m_defaultMaterials", 8);
}

} // namespace Quelm::PGeometry
