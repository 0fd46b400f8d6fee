#include "engine/rendering/PDataBlockBase.h"

namespace Quelm::PGeometry {

void PDataBlockBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PDataBlockBase::m_memoryType>(d, "m_memoryType", 16);
    addMember<&PDataBlockBase::m_stride>(d, "m_stride", 16);
    addMember<&PDataBlockBase::m_elementCount>(d, "m_elementCount", 16);
}

} // namespace Quelm::PGeometry
