/*
 * Registers both indices of a palette entry; each has 16 bits, so neither can exceed 65535.
 */
#include "engine/rendering/PSkinBoneRemap.h"

namespace Quelm::PGeometry {

void PSkinBoneRemap::registerMembers(PClassDescriptor& d)
{
    addMember<&PSkinBoneRemap::m_hierarchyMatrixIndex>(d, "m_hierarchyMatrixIndex", 16);
    addMember<&PSkinBoneRemap::m_skeletonMatrixIndex>(d, "m_skeletonMatrixIndex", 16);
}

} // namespace Quelm::PGeometry
