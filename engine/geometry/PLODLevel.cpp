/*
 * Copies a level of detail and registers the members that are stored with it.
 */
#include "engine/geometry/PLODLevel.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/rendering/PMeshInstance.h"

namespace Quelm::PLOD {

PLODLevel& PLODLevel::operator=(const PLODLevel& other)
{
    if (this == &other)
        return *this;
    // The group pointer is shared, so a copy placed in another group names the source's group
    // until its new owner sets it.
    m_lodGroup = other.m_lodGroup;
    const uint32_t count = other.m_meshInstances.getCount();
    // Without memory the copy keeps no instances rather than pointing into the other's block.
    PRendering::PMeshInstance** storage = m_meshInstances.allocateCopy(count, other.m_meshInstances.storage());
    m_meshInstances.setStorage(storage, storage ? count : 0);
    m_minimumThreshold = other.m_minimumThreshold;
    m_maximumThreshold = other.m_maximumThreshold;
    // This takes its own block for two or more records and falls back to one default record if
    // that allocation fails.
    contextRecords = other.contextRecords;
    return *this;
}

void PLODLevel::registerMembers(PClassDescriptor& d)
{
    addMember<&PLODLevel::m_lodGroup>(d, "m_lodGroup");
    registerClass<PSharray<PRendering::PMeshInstance*>>("PSharray<PMeshInstance *>");
    addMember<&PLODLevel::m_meshInstances>(d, "m_meshInstances");
    addMember<&PLODLevel::m_minimumThreshold>(d, "m_minimumThreshold");
    addMember<&PLODLevel::m_maximumThreshold>(d, "m_maximumThreshold");
}

} // namespace Quelm::PLOD
