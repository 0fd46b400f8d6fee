#include "engine/rendering/PMeshSegmentBase.h"

namespace Quelm::PGeometry {

void PMeshSegmentBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PMeshSegmentBase::m_materialIndex>(d, "m_materialIndex", 16);
    addMember<&PMeshSegmentBase::m_matrixIndex>(d, "m_matrixIndex", 16);
    addMember<&PMeshSegmentBase::m_primitiveType>(d, "m_primitiveType", 16);
}

} // namespace Quelm::PGeometry
