#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PDataBlockBufferGL.h"
#include "engine/gl/PIndexDataBlockBufferGL.h"
#include "engine/rendering/PIndexDataBlockBase.h"

namespace Quelm::PGeometry {

// An index data block on the GL device: a ring of GL buffers, of which a loaded block uses the cluster's shared
// index buffer at its offset.
class PIndexDataBlockGL : public PIndexDataBlockBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PIndexDataBlockGL>;
    using PReflectedParent = PIndexDataBlockBase;
    static void registerMembers(PClassDescriptor& d);

    PIndexDataBlockGL();

    bool areBuffersCreated() const { return (m_bufferFlags & kDataBlockBuffersCreated) != 0; }
    void attachSharedBuffer(uint32_t buffer) { PGeometry::attachSharedBuffer(m_buffers, m_bufferFlags, buffer); }

    PSharray<PIndexDataBlockBufferGL> m_buffers;
    uint32_t m_offsetInIndexBuffer = 0;
    uint32_t m_bufferFlags = 0;
    uint32_t m_dataSize = 0;
    void* m_streamingData = nullptr;
};

} // namespace Quelm::PGeometry
