#include "engine/gl/PIndexDataBlockGL.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

PIndexDataBlockGL::PIndexDataBlockGL()
{
    PIndexDataBlockBufferGL slot;
    m_buffers.setStorage(m_buffers.allocateCopy(1, &slot), 1);
}

void PIndexDataBlockGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PIndexDataBlockBufferGL>>("PSharray<PIndexDataBlockBufferGL>");
    addMember<&PIndexDataBlockGL::m_buffers>(d, "m_buffers");
    addMember<&PIndexDataBlockGL::m_dataSize>(d, "m_dataSize");
    addMember<&PIndexDataBlockGL::m_offsetInIndexBuffer>(d, "m_offsetInIndexBuffer", 8);
}

} // namespace Quelm::PGeometry
