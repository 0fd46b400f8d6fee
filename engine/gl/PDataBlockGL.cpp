#include "engine/gl/PDataBlockGL.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

static_assert(PDataBlockGL::kTarget == GL_ARRAY_BUFFER);

PDataBlockGL::PDataBlockGL() { PBufferRingGL::ensureOneSlot(*this); }

PDataBlockGL::PDataBlockGL(const PDataBlockGL& other)
    : PDataBlockBase(other), m_offsetInVertexBuffer(other.m_offsetInVertexBuffer),
      m_bufferFlags(other.m_bufferFlags), m_dataSize(other.m_dataSize), m_streamingData(other.m_streamingData)
{
    PBufferRingGL::copyRing(m_buffers, other.m_buffers);
}

PDataBlockGL& PDataBlockGL::operator=(const PDataBlockGL& other)
{
    if (this == &other)
        return *this;
    waitUntilBuffersIdle(); // the render thread may still lower a count in the slots about to be replaced
    PDataBlockBase::operator=(other);
    PBufferRingGL::copyRing(m_buffers, other.m_buffers);
    m_offsetInVertexBuffer = other.m_offsetInVertexBuffer;
    m_bufferFlags = other.m_bufferFlags;
    m_dataSize = other.m_dataSize;
    m_streamingData = other.m_streamingData;
    return *this;
}

PDataBlockGL::~PDataBlockGL() { waitUntilBuffersIdle(); }

PResult PDataBlockGL::unmapNextSlot(const PMapping&)
{
    const uint32_t next = PBufferRingGL::nextSlot(*this);
    const PResult result = unmapBuffer(next);
    if (result == PRESULT_OK) {
        m_currentSlot = next;
        m_mapState = 0;
    }
    return result;
}

PResult PDataBlockGL::setLayout(uint32_t stride, uint32_t elementCount, uint32_t streamCount)
{
    // Mended: the data size is computed wide; a layout whose bytes a 32-bit size cannot hold is refused and
    // changes nothing (the original kept the wrapped size, far smaller than what its elements fill).
    const uint64_t wide = uint64_t(stride) * elementCount;
    if (wide > UINT32_MAX)
        return PRESULT_INVALID_ARGUMENT;
    // A queued draw reads the stride and the streams when it runs: they change once none is left.
    waitUntilBuffersIdle();
    const PResult result = PDataBlockBase::setLayout(stride, elementCount, streamCount);
    const uint32_t size = uint32_t(wide);
    if (size != m_dataSize) {
        // A loaded block keeps its size in the shared buffer: its buffers cannot be released.
        if (areBuffersCreated())
            if (PResult released = releaseBuffers())
                return released;
        m_dataSize = size;
    }
    return result;
}

void PDataBlockGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PDataBlockBufferGL>>("PSharray<PDataBlockBufferGL>");
    addMember<&PDataBlockGL::m_buffers>(d, "m_buffers");
    addMember<&PDataBlockGL::m_dataSize>(d, "m_dataSize");
    addMember<&PDataBlockGL::m_offsetInVertexBuffer>(d, "m_offsetInVertexBuffer", 8);
}

} // namespace Quelm::PGeometry
