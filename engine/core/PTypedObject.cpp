/*
 * Enters two of the class's own data members in the given descriptor, under one flag.
 */
#include "engine/core/PTypedObject.h"

namespace Quelm {

void PTypedObject::registerMembers(PClassDescriptor& d)
{
    addMember<&PTypedObject::m_object>(d, "m_object", PMEMBER_TOOL_10);
    addMember<&PTypedObject::m_classDescriptor>(d, "m_classDescriptor", PMEMBER_TOOL_10);
}

} // namespace Quelm
