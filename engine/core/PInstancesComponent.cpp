#include "engine/core/PInstancesComponent.h"

namespace Quelm {

PInstancesComponent::PInstancesComponent() : PComponent(getTypeDescriptor<PInstancesComponent>()) {}

void PInstancesComponent::registerMembers(PClassDescriptor&)
{
    // Waits for the reflected "PArray<PTypedObject>" descriptor: the script methods getInstances, getInstance,
    // getInstanceCount and getInstanceOfType, then that descriptor, then m_instances (storage alignment 4).
}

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
