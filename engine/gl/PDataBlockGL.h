#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PDataBlockBufferGL.h"
#include "engine/rendering/PDataBlockBase.h"

namespace Quelm::PGeometry {

// A vertex data block on the GL device: a ring of GL buffers, of which a loaded block uses the cluster's shared
// vertex buffer at its offset.
class PDataBlockGL : public PDataBlockBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PDataBlockGL>;
    using PReflectedParent = PDataBlockBase;
    static void registerMembers(PClassDescriptor& d);

    PDataBlockGL();

    bool areBuffersCreated() const { return (m_bufferFlags & kDataBlockBuffersCreated) != 0; }
    void attachSharedBuffer(uint32_t buffer) { PGeometry::attachSharedBuffer(m_buffers, m_bufferFlags, buffer); }

    PSharray<PDataBlockBufferGL> m_buffers;
    uint32_t m_offsetInVertexBuffer = 0;
    uint32_t m_bufferFlags = 0;
    uint32_t m_dataSize = 0;
    void* m_streamingData = nullptr;
};

} // namespace Quelm::PGeometry
