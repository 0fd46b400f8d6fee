/*
 * Makes the element count, element size and flags known to reflection, each under the name of its
 * member.
 */
#include "engine/rendering/PStructuredBufferBase.h"

namespace Quelm::PRendering {

void PStructuredBufferBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PStructuredBufferBase::m_elementCount>(d, "m_elementCount");
    addMember<&PStructuredBufferBase::m_elementSize>(d, "m_elementSize");
    addMember<&PStructuredBufferBase::m_flags>(d, "m_flags");
}

} // namespace Quelm::PRendering
