/*
 * Registers five fields of the index block for reflection, each with 16 as the last argument;
 * m_mapState and m_currentSlot are not registered.
 */
#include "engine/rendering/PIndexDataBlockBase.h"

namespace Quelm::PGeometry {

void PIndexDataBlockBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PIndexDataBlockBase::m_memoryType>(d, "m_memoryType", 16);
    addMember<&PIndexDataBlockBase::m_elementCount>(d, "m_elementCount", 16);
    addMember<&PIndexDataBlockBase::m_type>(d, "m_type", 16);
    addMember<&PIndexDataBlockBase::m_minimumIndex>(d, "m_minimumIndex", 16);
    addMember<&PIndexDataBlockBase::m_maximumIndex>(d, "m_maximumIndex", 16);
}

} // namespace Quelm::PGeometry
