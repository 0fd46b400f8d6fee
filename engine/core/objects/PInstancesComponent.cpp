/*
 * Exposes an array of typed objects to reflection and finds entries in it by class. Entries pair
 * an object with its class descriptor, and the search depends on that descriptor alone.
 */
#include "engine/core/objects/PInstancesComponent.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm {

PInstancesComponent::PInstancesComponent() : PComponent(getTypeDescriptor<PInstancesComponent>()) {}

void PInstancesComponent::registerMembers(PClassDescriptor& d)
{
    addMethod<&PInstancesComponent::getInstances>(d, "getInstances");
    addMethod<&PInstancesComponent::getInstance>(d, "getInstance");
    addMethod<&PInstancesComponent::getInstanceCount>(d, "getInstanceCount");
    addMethod<&PInstancesComponent::getInstanceOfType>(d, "getInstanceOfType");
    // The array's descriptor takes its name here unless an earlier registration named it.
    registerClass<PArray<PTypedObject>>("PArray<PTypedObject>");
    addMember<&PInstancesComponent::m_instances>(d, "m_instances");
}

// The first match in array order wins, and a derived class counts as a match. Entries without a
// descriptor are skipped; a null type or a miss gives a default PTypedObject, unlike
// PEntity::getComponent, which returns the requested class.
PTypedObject PInstancesComponent::getInstanceOfType(const PClassDescriptor* type) const
{
    if (type) {
        for (const PTypedObject& instance : m_instances)
            if (instance.m_classDescriptor && instance.m_classDescriptor->isTypeOf(*type))
                return instance;
    }
    return {};
}

} // namespace Quelm
