#include "engine/gl/PMeshSegmentGL.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

PMeshSegmentGL::PMeshSegmentGL(const PMeshSegmentGL& other)
    : PMeshSegmentBase(other), m_indexData(other.m_indexData)
{
    m_vertexData.assign(other.m_vertexData);
}

PMeshSegmentGL& PMeshSegmentGL::operator=(const PMeshSegmentGL& other)
{
    if (this == &other)
        return *this;
    PMeshSegmentBase::operator=(other);
    m_vertexData.assign(other.m_vertexData);
    m_indexData = other.m_indexData;
    return *this;
}

// Members go in reverse order: the index block, then every vertex block (each waiting until no queued draw uses
// it) and their storage, then the base part's skin bones.
PMeshSegmentGL::~PMeshSegmentGL() = default;

void PMeshSegmentGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PDataBlockGL>>("PArray<PDataBlockGL>");
    addMember<&PMeshSegmentGL::m_vertexData>(d, "m_vertexData", 0x10);
    addMember<&PMeshSegmentGL::m_indexData>(d, "m_indexData", 0x10);
}

} // namespace Quelm::PGeometry
