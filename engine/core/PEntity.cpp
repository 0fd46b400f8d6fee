/*
 * Keeps an entity's components as a singly linked list threaded through the components themselves.
 * The entity does not own them: its destructor detaches each one and deletes none.
 */
#include "engine/core/PEntity.h"

namespace Quelm {

PEntity::~PEntity()
{
    while (PComponent* component = m_firstComponent) {
        m_firstComponent = component->m_next;
        component->m_next = nullptr;
        component->m_entity = nullptr;
    }
}

void PEntity::registerMembers(PClassDescriptor& d)
{
    // The script method getComponent comes first once script methods are registered.
    addMember<&PEntity::m_firstComponent>(d, "m_firstComponent", PMEMBER_TOOL_8);
}

PTypedObject PEntity::getComponent(const PClassDescriptor& type) const
{
    for (PComponent* at = m_firstComponent; at; at = at->m_next)
        if (at->m_componentType && at->m_componentType->isTypeOf(type))
            return {at, at->m_componentType};
    // A miss still carries the type asked for; only the null object tells it from a hit.
    return {nullptr, const_cast<PClassDescriptor*>(&type)};
}

PResult PEntity::removeComponent(PComponent* component)
{
    if (component->m_entity != this)
        return PRESULT_INVALID_ARGUMENT;
    // Walks the links rather than the components, so removing the head needs no case of its own.
    for (PComponent** link = &m_firstComponent; *link; link = &(*link)->m_next) {
        if (*link == component) {
            *link = component->m_next;
            component->m_next = nullptr;
            break;
        }
    }
    component->m_entity = nullptr;
    return PRESULT_OK;
}

} // namespace Quelm
