#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PBufferRingGL.h"
#include "engine/gl/PDataBlockBufferGL.h"
#include "engine/gl/PIndexDataBlockBufferGL.h"
#include "engine/rendering/PIndexDataBlockBase.h"

namespace Quelm::PGeometry {

// An index data block on the GL device: a ring of GL buffers like a vertex block's, on the element array
// target. A loaded block uses the cluster's shared index buffer at its offset and refuses every ring operation
// that would write or delete that buffer (5). The host unmaps the next slot with unmapBuffer and makes it
// current itself.
class PIndexDataBlockGL : public PIndexDataBlockBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PIndexDataBlockGL>;
    using PReflectedParent = PIndexDataBlockBase;
    static void registerMembers(PClassDescriptor& d);
    using PMapping = PBufferRingGL::PMapping;
    static constexpr GLenum kTarget = 0x8893; // GL_ELEMENT_ARRAY_BUFFER
    static constexpr const char* kKindName = "index";

    PIndexDataBlockGL();
    // The copy names the same GL buffers as its source; the owner of both releases them once.
    PIndexDataBlockGL(const PIndexDataBlockGL& other);
    PIndexDataBlockGL& operator=(const PIndexDataBlockGL& other);
    // Waits until no queued draw uses the ring; the GL buffers are the owner's to release first.
    ~PIndexDataBlockGL();

    bool areBuffersCreated() const { return (m_bufferFlags & kDataBlockBuffersCreated) != 0; }
    bool usesSharedBuffer() const { return (m_bufferFlags & kDataBlockSharedBuffer) != 0; }
    void attachSharedBuffer(uint32_t buffer) { PGeometry::attachSharedBuffer(m_buffers, m_bufferFlags, buffer); }
    uint32_t dataOffset() const { return m_offsetInIndexBuffer; }

    PResult createBuffers() { return PBufferRingGL::createBuffers(*this); }
    PResult releaseBuffers() { return PBufferRingGL::releaseBuffers(*this); }
    PResult mapBuffer(uint32_t slot, PMapping& mapping) { return PBufferRingGL::mapBuffer(*this, slot, mapping); }
    PResult unmapBuffer(uint32_t slot) { return PBufferRingGL::unmapBuffer(*this, slot); }
    PResult uploadBufferInternal(uint32_t slot, const void* data, uint32_t size)
    {
        return PBufferRingGL::uploadBufferInternal(*this, slot, data, size);
    }
    PResult uploadNextSlot(const void* data, uint32_t size) { return PBufferRingGL::uploadNextSlot(*this, data, size); }
    void waitUntilBuffersIdle() { PBufferRingGL::waitUntilBuffersIdle(*this); }
    int32_t* getSlotBusyCount(uint32_t slot) { return &m_buffers[slot].m_useCount; }
    PResult mapNextSlot(PMapping& mapping) { return PBufferRingGL::mapNextSlot(*this, mapping); }
    PResult setBufferCount(uint32_t count) { return PBufferRingGL::setBufferCount(*this, count); }

    PSharray<PIndexDataBlockBufferGL> m_buffers;
    uint32_t m_offsetInIndexBuffer = 0;
    uint32_t m_bufferFlags = 0;
    uint32_t m_dataSize = 0;
    void* m_streamingData = nullptr;
};

} // namespace Quelm::PGeometry
