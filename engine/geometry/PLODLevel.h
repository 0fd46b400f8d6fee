#pragma once

#include "engine/core/base/PSharray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/geometry/PLODLevelContextRecords.h"

namespace Quelm::PRendering {
class PMeshInstance;
}

namespace Quelm::PLOD {

class PLODGroup;

// One level of detail of a group: the mesh instances that draw it, its thresholds and one blend record per
// evaluation context (outside the cluster layout; a loaded level takes it from the default object).
class PLODLevel : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PLODLevel>;
    static void registerMembers(PClassDescriptor& d);

    PLODLevel() = default;
    // Copies own their mesh-instance list and records (a group's levels are copied one by one).
    PLODLevel(const PLODLevel& other) { *this = other; }
    PLODLevel& operator=(const PLODLevel& other);

    // The record of that evaluation context; null past the records.
    const PLODLevelContextRecord* getContextRecord(uint32_t index) const
    {
        return index < contextRecords.getCount() ? &contextRecords[index] : nullptr;
    }

    PLODGroup* m_lodGroup = nullptr; // not owned
    PSharray<PRendering::PMeshInstance*> m_meshInstances; // not owned
    float m_minimumThreshold = 0.0f;
    float m_maximumThreshold = 10000.0f;
    PLODLevelContextRecords contextRecords;
};

} // namespace Quelm::PLOD
