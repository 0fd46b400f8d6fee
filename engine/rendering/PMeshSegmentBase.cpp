/*
 * Copies mesh segments, with the skin bones going through the array's own assign, and registers
 * the four fields with reflection.
 */
#include "engine/rendering/PMeshSegmentBase.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

PMeshSegmentBase::PMeshSegmentBase(const PMeshSegmentBase& other)
    : PBase(), m_materialIndex(other.m_materialIndex), m_matrixIndex(other.m_matrixIndex),
      m_primitiveType(other.m_primitiveType)
{
    m_skinBones.assign(other.m_skinBones);
}

PMeshSegmentBase& PMeshSegmentBase::operator=(const PMeshSegmentBase& other)
{
    if (this == &other)
        return *this;
    m_materialIndex = other.m_materialIndex;
    m_matrixIndex = other.m_matrixIndex;
    // A failed copy of the bones does not stop the assignment: the target ends with no bones but
    // with the other segment's material, matrix and primitive type, and the caller gets no error.
    if (m_skinBones.assign(other.m_skinBones) != PRESULT_OK)
        m_skinBones.freeStorage(); // never a count without storage
    m_primitiveType = other.m_primitiveType;
    return *this;
}

void PMeshSegmentBase::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PSkinBoneRemap>>("PArray<PSkinBoneRemap>");
    addMember<&PMeshSegmentBase::m_materialIndex>(d, "m_materialIndex", 16);
    addMember<&PMeshSegmentBase::m_matrixIndex>(d, "m_matrixIndex", 16);
    addMember<&PMeshSegmentBase::m_skinBones>(d, "m_skinBones", 16);
    addMember<&PMeshSegmentBase::m_primitiveType>(d, "m_primitiveType", 16);
}

} // namespace Quelm::PGeometry
