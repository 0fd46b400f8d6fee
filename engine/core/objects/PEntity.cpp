/*
 * Walks and edits the intrusive component list of an entity: lookup by class, pushing matches to a
 * script, and unlinking. A component's destructor calls removeComponent, so the links must be
 * consistent whenever a component dies.
 */
#include "engine/core/objects/PEntity.h"

#include "engine/core/reflection/PCallerTemplates.h"

namespace Quelm {

PEntity::~PEntity()
{
    while (PComponent* component = m_firstComponent) {
        // The successor is saved before m_next is cleared; the other order would lose the rest of
        // the list.
        m_firstComponent = component->m_next;
        component->m_next = nullptr;
        component->m_entity = nullptr;
    }
}

void PEntity::registerMembers(PClassDescriptor& d)
{
    addMethod<&PEntity::getComponent>(d, "getComponent");
    addMember<&PEntity::m_firstComponent>(d, "m_firstComponent", PMEMBER_TOOL_8);
}

PTypedObject PEntity::getComponent(const PClassDescriptor& type) const
{
    for (PComponent* at = m_firstComponent; at; at = at->m_next)
        if (at->m_componentType && at->m_componentType->isTypeOf(type))
            return {at, at->m_componentType};
    return {nullptr, const_cast<PClassDescriptor*>(&type)};
}

int32_t PEntityDescriptor::putChildrenOfTypeToScriptContext(PBase* object, PScriptContext& context,
                                                            const char* className)
{
    PClassDescriptor* type = PNamespace::GetGlobalNamespace()->getClassDescriptor(className);
    PClassDescriptor* componentClass = getTypeDescriptor<PComponent>();
    // Checked before the loop, so a failure pushes nothing and -1 stays distinct from 0, a valid
    // class without matches.
    if (!type || !type->isTypeOf(*componentClass))
        return -1;
    int32_t pushed = 0;
    for (PComponent* at = objectFromReflected<PEntity>(object)->m_firstComponent; at; at = at->m_next) {
        if (at->m_componentType && at->m_componentType->isTypeOf(*type)) {
            context.pushObject(componentClass, reflectedFromObject(at));
            ++pushed;
        }
    }
    return pushed;
}

PResult PEntity::removeComponent(PComponent* component)
{
    if (component->m_entity != this)
        return PRESULT_INVALID_ARGUMENT;
    // link addresses the pointer that leads to the current component, so the head needs no special
    // case: removing B from A, B, C writes C into A's m_next.
    for (PComponent** link = &m_firstComponent; *link; link = &(*link)->m_next) {
        if (*link == component) {
            *link = component->m_next;
            component->m_next = nullptr;
            break;
        }
    }
    // Reached even if the list did not contain the component, so its back pointer is cleared
    // either way.
    component->m_entity = nullptr;
    return PRESULT_OK;
}

} // namespace Quelm
