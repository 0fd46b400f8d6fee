/*
 * Copies, sizes and describes the layout of a vertex data block. The stream array either has
 * storage of its own, made by copying or by setLayout, or views a caller's records after
 * setExternalStreams. The ring slot and the map state travel with a copy but are not registered
 * with reflection, which sees only the layout and the memory type.
 */
#include "engine/rendering/PDataBlockBase.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

PDataBlockBase::PDataBlockBase(const PDataBlockBase& other)
    : PBase(), m_stride(other.m_stride), m_elementCount(other.m_elementCount), m_currentSlot(other.m_currentSlot),
      m_mapState(other.m_mapState), m_memoryType(other.m_memoryType)
{
    m_streams.assign(other.m_streams);
}

PDataBlockBase& PDataBlockBase::operator=(const PDataBlockBase& other)
{
    if (this == &other)
        return *this;
    m_stride = other.m_stride;
    m_elementCount = other.m_elementCount;
    m_streams.assign(other.m_streams);
    m_currentSlot = other.m_currentSlot;
    m_mapState = other.m_mapState;
    m_memoryType = other.m_memoryType;
    return *this;
}

PResult PDataBlockBase::setLayout(uint32_t stride, uint32_t elementCount, uint32_t streamCount)
{
    const PResult result = m_streams.resize(streamCount);
    m_stride = stride;
    m_elementCount = elementCount;
    return result;
}

PResult PDataBlockBase::setExternalStreams(PVertexStream* streams, int32_t count)
{
    // The array takes an unsigned count, so -1 would otherwise turn into 4294967295 records.
    if (count < 0)
        return PRESULT_INVALID_ARGUMENT;
    m_streams.setExternal(streams, uint32_t(count));
    return PRESULT_OK;
}

void PDataBlockBase::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PVertexStream>>("PArray<PVertexStream>");
    addMember<&PDataBlockBase::m_memoryType>(d, "m_memoryType", 16);
    addMember<&PDataBlockBase::m_stride>(d, "m_stride", 16);
    addMember<&PDataBlockBase::m_elementCount>(d, "m_elementCount", 16);
    addMember<&PDataBlockBase::m_streams>(d, "m_streams", 16);
}

} // namespace Quelm::PGeometry
