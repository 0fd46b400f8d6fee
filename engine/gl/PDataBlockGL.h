#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PBufferRingGL.h"
#include "engine/gl/PDataBlockBufferGL.h"
#include "engine/rendering/PDataBlockBase.h"

namespace Quelm::PGeometry {

// A vertex data block on the GL device: a ring of GL buffers, so that the main thread fills the next buffer
// while the render thread still draws from an earlier one. A loaded block uses the cluster's shared vertex buffer
// at its offset instead and refuses every ring operation that would write or delete that buffer (5).
class PDataBlockGL : public PDataBlockBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PDataBlockGL>;
    using PReflectedParent = PDataBlockBase;
    static void registerMembers(PClassDescriptor& d);
    using PMapping = PBufferRingGL::PMapping;
    static constexpr GLenum kTarget = 0x8892; // GL_ARRAY_BUFFER
    static constexpr const char* kKindName = "vertex";

    PDataBlockGL();
    // The copy names the same GL buffers as its source; the owner of both releases them once.
    PDataBlockGL(const PDataBlockGL& other);
    PDataBlockGL& operator=(const PDataBlockGL& other);
    // Waits until no queued draw uses the ring; the GL buffers are the owner's to release first.
    ~PDataBlockGL();

    bool areBuffersCreated() const { return (m_bufferFlags & kDataBlockBuffersCreated) != 0; }
    bool usesSharedBuffer() const { return (m_bufferFlags & kDataBlockSharedBuffer) != 0; }
    void attachSharedBuffer(uint32_t buffer) { PGeometry::attachSharedBuffer(m_buffers, m_bufferFlags, buffer); }
    uint32_t dataOffset() const { return m_offsetInVertexBuffer; }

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
    // Unmaps the slot after the current one and makes it current.
    PResult unmapNextSlot(const PMapping& mapping);
    // The base's layout, then the data size stride x element count; a changed size releases the GL buffers. 5,
    // and nothing changed, when that size does not fit 32 bits. First waits until no recorded command uses the ring
    // (so not under the render-context lock while one may), since the render thread reads the stride and the
    // streams when it runs one: the caller may then set the streams until it records again.
    PResult setLayout(uint32_t stride, uint32_t elementCount, uint32_t streamCount);
    PResult setBufferCount(uint32_t count) { return PBufferRingGL::setBufferCount(*this, count); }

    PSharray<PDataBlockBufferGL> m_buffers;
    uint32_t m_offsetInVertexBuffer = 0;
    uint32_t m_bufferFlags = 0;
    uint32_t m_dataSize = 0;
    void* m_streamingData = nullptr;
};

} // namespace Quelm::PGeometry
