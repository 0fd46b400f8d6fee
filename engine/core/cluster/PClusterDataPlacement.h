#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PResult.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/io/PStream.h"

namespace Quelm::PSerialization::PBinary {

// Where a load keeps the bulk sections of a cluster file, so that their bytes are held once. A reader that holds
// the whole file in memory lends them where they lie. Any other reader reads the object data straight into a
// block shaped as the cluster's preallocated block for an unchanged layout (object data, pointer slots, list
// records); the loader gives that block to the cluster, or converts drifted objects out of it and lets it go
// with this object.
class PClusterDataPlacement {
public:
    // Pointer slots hold pointers of this build.
    static constexpr uint32_t kSlotSize = sizeof(void*);

    PClusterDataPlacement() = default;
    PClusterDataPlacement(const PClusterDataPlacement&) = delete;
    PClusterDataPlacement& operator=(const PClusterDataPlacement&) = delete;
    ~PClusterDataPlacement() { PMemoryBase::free(m_block); }

    // The header's m_totalDataSize bytes of object data, which `data` then shows (not owning them unless they had
    // to be read into an array of its own). 9 beyond bytesLeft or short, 13 without memory.
    PResult readObjectData(PStreamReader& reader, const PClusterHeader& header, uint64_t bytesLeft,
                           PArray<uint8_t, 16>& data);
    // `bytes` bytes shown where they lie, the position moved past them; false when they must be read.
    static bool lend(PStreamReader& reader, uint32_t bytes, PArray<uint8_t>& data);

    // Sizes of the preallocated block of an unchanged layout: the object data rounded up to a pointer slot, then
    // the pointer slots.
    static uint64_t slotAreaOffset(const PClusterHeader& header);
    static uint64_t unchangedLayoutBytes(const PClusterHeader& header);

    // The block that holds the object data, or null when they lie in the reader or in an array.
    PCluster::PreallocatedBlock* getBlock() const { return m_block; }
    // Gives the block to the cluster: 22 when it has one already (the block stays here).
    PResult attachTo(PCluster& cluster);

private:
    PCluster::PreallocatedBlock* m_block = nullptr;
    uint32_t m_blockBytes = 0;
    uint32_t m_listCount = 0;
};

} // namespace Quelm::PSerialization::PBinary
