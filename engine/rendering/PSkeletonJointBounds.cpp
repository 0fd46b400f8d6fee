/*
 * Registers all four fields of a joint's box, m_pad included; the order here differs from the
 * memory order in the class.
 */
#include "engine/rendering/PSkeletonJointBounds.h"

namespace Quelm::PGeometry {

void PSkeletonJointBounds::registerMembers(PClassDescriptor& d)
{
    addMember<&PSkeletonJointBounds::m_min>(d, "m_min", 8);
    addMember<&PSkeletonJointBounds::m_size>(d, "m_size", 8);
    addMember<&PSkeletonJointBounds::m_hierarchyMatrixIndex>(d, "m_hierarchyMatrixIndex", 8);
    addMember<&PSkeletonJointBounds::m_pad>(d, "m_pad", 8);
}

} // namespace Quelm::PGeometry
