/*
 * Builds a receiver component under its own class descriptor, with the semantic value named
 * UnsetTriggerReceiver as its first type, and reflects type and script; receiverAux is not added
 * to the reflected members.
 */
#include "engine/geometry/PTriggerReceiverComponent.h"

#include "engine/core/script/PScript.h"

namespace Quelm::PGameplay {

PTriggerReceiverComponent::PTriggerReceiverComponent()
    : PComponent(getTypeDescriptor<PTriggerReceiverComponent>()),
      m_receiverType(PNamedSemanticValues<PTriggerReceiverType>::find("UnsetTriggerReceiver"))
{
}

void PTriggerReceiverComponent::registerMembers(PClassDescriptor& d)
{
    // Pointer flag 2 with 0x10 on both.
    addMember<&PTriggerReceiverComponent::m_receiverType>(d, "m_receiverType", 0x10);
    addMember<&PTriggerReceiverComponent::m_script>(d, "m_script", 0x10);
}

} // namespace Quelm::PGameplay
