#include "engine/gl/PDataBlockGL.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

PDataBlockGL::PDataBlockGL()
{
    PDataBlockBufferGL slot;
    m_buffers.setStorage(m_buffers.allocateCopy(1, &slot), 1);
}

void PDataBlockGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PDataBlockBufferGL>>("PSharray<PDataBlockBufferGL>");
    addMember<&PDataBlockGL::m_buffers>(d, "m_buffers");
    addMember<&PDataBlockGL::m_dataSize>(d, "m_dataSize");
    addMember<&PDataBlockGL::m_offsetInVertexBuffer>(d, "m_offsetInVertexBuffer", 8);
}

} // namespace Quelm::PGeometry
