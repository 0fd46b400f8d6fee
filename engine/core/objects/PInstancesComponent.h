#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/objects/PComponent.h"
#include "engine/core/reflection/PTypedObject.h"

namespace Quelm {

// A component that lists typed objects.
class PInstancesComponent : public PComponent {
public:
    using PDescriptor = PClassDescriptorConcrete<PInstancesComponent>;
    using PReflectedParent = PComponent;
    static void registerMembers(PClassDescriptor& d);

    PInstancesComponent();

    const PArray<PTypedObject>& getInstances() const { return m_instances; }
    // The caller keeps the index below getInstanceCount.
    const PTypedObject& getInstance(uint32_t index) const { return m_instances[index]; }
    uint32_t getInstanceCount() const { return m_instances.getCount(); }
    // The first element whose recorded class is that class or derives from it, unchanged; a miss (or a null
    // class) gives {null, PBase descriptor}.
    PTypedObject getInstanceOfType(const PClassDescriptor* type) const;

    PArray<PTypedObject> m_instances;
};

} // namespace Quelm
