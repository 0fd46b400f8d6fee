/*
 * Gives the index block its construction, copying, destruction and reflection, and leaves the ring
 * work to the PBufferRingGL functions. Copies duplicate slot records and flags, not GL buffers, so
 * two blocks can name one buffer. Assignment and destruction first wait until the ring is idle,
 * because queued draws hold use counts inside the slots.
 */
#include "engine/gl/PIndexDataBlockGL.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

// The header spells the target as a number; this stops the build if it ever differs from the GL
// macro.
static_assert(PIndexDataBlockGL::kTarget == GL_ELEMENT_ARRAY_BUFFER);

PIndexDataBlockGL::PIndexDataBlockGL() { PBufferRingGL::ensureOneSlot(*this); }

PIndexDataBlockGL::PIndexDataBlockGL(const PIndexDataBlockGL& other)
    : PIndexDataBlockBase(other), m_offsetInIndexBuffer(other.m_offsetInIndexBuffer),
      m_bufferFlags(other.m_bufferFlags), m_dataSize(other.m_dataSize), m_streamingData(other.m_streamingData)
{
    PBufferRingGL::copyRing(m_buffers, other.m_buffers);
}

PIndexDataBlockGL& PIndexDataBlockGL::operator=(const PIndexDataBlockGL& other)
{
    if (this == &other)
        return *this;
    waitUntilBuffersIdle(); // the render thread may still lower a count in the slots about to be replaced
    PIndexDataBlockBase::operator=(other);
    PBufferRingGL::copyRing(m_buffers, other.m_buffers);
    m_offsetInIndexBuffer = other.m_offsetInIndexBuffer;
    m_bufferFlags = other.m_bufferFlags;
    m_dataSize = other.m_dataSize;
    m_streamingData = other.m_streamingData;
    return *this;
}

PIndexDataBlockGL::~PIndexDataBlockGL() { waitUntilBuffersIdle(); }

void PIndexDataBlockGL::registerMembers(PClassDescriptor& d)
{
    // The array type is registered before the member that uses it. m_bufferFlags and
    // m_streamingData are not registered.
    registerClass<PSharray<PIndexDataBlockBufferGL>>("PSharray<PIndexDataBlockBufferGL>");
    addMember<&PIndexDataBlockGL::m_buffers>(d, "m_buffers");
    addMember<&PIndexDataBlockGL::m_dataSize>(d, "m_dataSize");
    addMember<&PIndexDataBlockGL::m_offsetInIndexBuffer>(d, "m_offsetInIndexBuffer", 8);
}

} // namespace Quelm::PGeometry
