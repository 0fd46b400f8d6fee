/*
 * Keeps two facts about a component right: which entity lists it, and which exact class it has.
 * Constructors set the class directly, while loaded objects receive it afterwards from the list
 * they came in.
 */
#include "engine/core/objects/PComponent.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/objects/PEntity.h"
#include "engine/core/reflection/PInstanceList.h"

namespace Quelm {

PComponent::PComponent() : m_componentType(PClassDescriptorBase::getInstance()) {}

PComponent::PComponent(PClassDescriptor* componentType) : m_componentType(componentType) {}

PComponent::~PComponent()
{
    // Without this the entity's list would keep a dangling pointer. An entity destroyed first has
    // already cleared m_entity, so either may go first.
    if (m_entity)
        m_entity->removeComponent(this);
}

void PComponent::registerMembers(PClassDescriptor& d)
{
    addMethod<&PComponent::getEntity>(d, "getEntity");
    addMethod<&PComponent::getComponentType>(d, "getComponentType");
    addMember<&PComponent::m_entity>(d, "m_entity", PMEMBER_TOOL_10);
    addMember<&PComponent::m_next>(d, "m_next", PMEMBER_TOOL_10);
    addMember<&PComponent::m_componentType>(d, "m_componentType", PMEMBER_TOOL_10);
}

void PComponent::setLoadedComponentTypes(PBase* first, uint32_t count, PClassDescriptor* listClass)
{
    // A reflected pointer need not be the object's first byte, so stepping is done between starts:
    // with size 48, object 2 starts 96 bytes in.
    uint8_t* start = listClass->startFromReflected(first);
    for (uint32_t i = 0; i < count; ++i) {
        PBase* object = listClass->reflectedFromStart(start + size_t(i) * listClass->getSize());
        static_cast<PComponent*>(object)->m_componentType = listClass;
    }
}

PResult PComponent::fixupLoadedInstances(PInstanceList* instances)
{
    return forEachInstance(instances, [instances](PBase* object) {
        static_cast<PComponent*>(object)->m_componentType = instances->getClass();
    });
}

} // namespace Quelm
