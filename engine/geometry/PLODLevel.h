#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevelContextRecords.h"

namespace Quelm::PLOD {

// One level of detail of a group. So far only what the renderer reads: its group and one blend record per
// evaluation context (outside the cluster layout; a loaded level takes it from the default object).
class PLODLevel : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PLODLevel>;
    static void registerMembers(PClassDescriptor& d);

    // The record of that evaluation context; null past the records.
    const PLODLevelContextRecord* getContextRecord(uint32_t index) const
    {
        return index < contextRecords.getCount() ? &contextRecords[index] : nullptr;
    }

    PLODGroup* m_lodGroup = nullptr; // not owned
    PLODLevelContextRecords contextRecords;
};

} // namespace Quelm::PLOD
