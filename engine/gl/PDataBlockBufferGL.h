#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PSharray.h"

namespace Quelm::PGeometry {

// One GL buffer of a vertex data block's ring and the number of recorded draws still to read it.
class PDataBlockBufferGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PDataBlockBufferGL>;
    static void registerMembers(PClassDescriptor&) {}

    uint32_t m_glBuffer = 0;
    int32_t m_useCount = 0;
};

// Buffer-flag bits of the GL data blocks: the ring's GL buffers exist; the first slot names a buffer that the
// block's cluster owns and shares among its loaded blocks.
constexpr uint32_t kDataBlockBuffersCreated = 0x1;
constexpr uint32_t kDataBlockSharedBuffer = 0x2;

// Makes the block's ring name a GL buffer that something else owns (a loaded cluster's shared buffer) in its
// first slot and marks the buffers created and shared. A ring loaded empty gets that one slot, kept in place.
template <typename Slot>
void attachSharedBuffer(PSharray<Slot>& ring, uint32_t& bufferFlags, uint32_t buffer)
{
    if (ring.getCount() == 0) {
        Slot slot{};
        ring.setStorage(ring.allocateCopy(1, &slot), 1);
    }
    ring[0].m_glBuffer = buffer;
    bufferFlags |= kDataBlockBuffersCreated | kDataBlockSharedBuffer;
}

} // namespace Quelm::PGeometry
