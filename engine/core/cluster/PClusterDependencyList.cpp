#include "engine/core/cluster/PClusterDependencyList.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm {

void PClusterDependencyList::registerMembers(PClassDescriptor& d)
{
    // The array's descriptor takes its name here unless an earlier registration named it.
    registerClass<PSharray<PString>>("PSharray<PString>");
    addMember<&PClusterDependencyList::m_dependencyList>(d, "m_dependencyList")->m_flags |= PMEMBER_TOOL_8;
}

} // namespace Quelm
