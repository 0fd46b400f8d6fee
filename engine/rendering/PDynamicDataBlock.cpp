/*
 * Copies, frees and describes a vertex block that holds its own bytes. The copy constructor runs
 * the assignment on a default object, so both kinds of copy follow the same path.
 */
#include "engine/rendering/PDynamicDataBlock.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

PDynamicDataBlock& PDynamicDataBlock::operator=(const PDynamicDataBlock& other)
{
    if (this == &other)
        return *this;
    m_stride = other.m_stride;
    m_elementCount = other.m_elementCount;
    // A failure is not reported: stride and element count are already the source's by then, so
    // only the empty array shows it.
    if (m_streams.assign(other.m_streams) != PRESULT_OK)
        m_streams.freeStorage();
    if (m_data.assign(other.m_data) != PRESULT_OK)
        m_data.freeStorage();
    return *this;
}

PDynamicDataBlock::~PDynamicDataBlock()
{
    m_data.freeStorage();
    m_streams.freeStorage();
}

void PDynamicDataBlock::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PVertexStream>>("PArray<PVertexStream>");
    addMember<&PDynamicDataBlock::m_stride>(d, "m_stride", 16);
    addMember<&PDynamicDataBlock::m_elementCount>(d, "m_elementCount", 16);
    addMember<&PDynamicDataBlock::m_streams>(d, "m_streams", 16);
    addMember<&PDynamicDataBlock::m_data>(d, "m_data", 16);
}

} // namespace Quelm::PGeometry
