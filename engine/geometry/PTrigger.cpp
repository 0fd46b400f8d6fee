/*
 * Gives a trigger its initial type, its copy behaviour and a type check by name, and reflects
 * these. A copy gets its own array of receiver pointers but shares the receivers, the type and the
 * current world matrix with the original.
 */
#include "engine/geometry/PTrigger.h"

#include <cstring>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/geometry/PTriggerReceiverComponent.h"

namespace Quelm::PGameplay {

PTrigger::PTrigger() : m_type(PNamedSemanticValues<PTriggerType>::find("UnsetTrigger")) {}

PTrigger& PTrigger::operator=(const PTrigger& other)
{
    // Without this test a self-assignment would copy the list from the very storage it is
    // replacing.
    if (this == &other)
        return *this;
    m_type = other.m_type;
    const uint32_t count = other.m_triggerReceivers.getCount();
    // Without memory the copy keeps no receivers rather than pointing into the other's block.
    PTriggerReceiverComponent** storage = m_triggerReceivers.allocateCopy(count, other.m_triggerReceivers.storage());
    m_triggerReceivers.setStorage(storage, storage ? count : 0);
    m_localToWorldMatrix = other.m_localToWorldMatrix;
    // Only the matrix value is taken over, not the PWorldMatrix object as a whole.
    m_previousLocalToWorldMatrix.m_matrix = other.m_previousLocalToWorldMatrix.m_matrix;
    return *this;
}

bool PTrigger::isTriggerType(const char* name) const
{
    // A trigger without a type, or whose type has no name, matches nothing.
    const char* own = m_type ? m_type->getName() : nullptr;
    return name && own && std::strcmp(own, name) == 0;
}

void PTrigger::registerMembers(PClassDescriptor& d)
{
    addMember<&PTrigger::m_type>(d, "m_type");
    addMember<&PTrigger::m_localToWorldMatrix>(d, "m_localToWorldMatrix");
    addMember<&PTrigger::m_previousLocalToWorldMatrix>(d, "m_previousLocalToWorldMatrix");
    registerClass<PSharray<PTriggerReceiverComponent*>>("PSharray<PTriggerReceiverComponent *>");
    addMember<&PTrigger::m_triggerReceivers>(d, "m_triggerReceivers");
    addMethod<&PTrigger::isTriggerType>(d, "isTriggerType");
}

} // namespace Quelm::PGameplay
