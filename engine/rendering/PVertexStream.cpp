/*
 * Registers a stream's four fields, each with 16 as addMember's last argument, in the order type,
 * offset, render data type, set number.
 */
#include "engine/rendering/PVertexStream.h"

namespace Quelm::PGeometry {

void PVertexStream::registerMembers(PClassDescriptor& d)
{
    addMember<&PVertexStream::m_type>(d, "m_type", 16);
    addMember<&PVertexStream::m_offset>(d, "m_offset", 16);
    addMember<&PVertexStream::m_renderDataType>(d, "m_renderDataType", 16); // the pointer flag makes it 18
    addMember<&PVertexStream::m_streamSet>(d, "m_streamSet", 16);
}

} // namespace Quelm::PGeometry
