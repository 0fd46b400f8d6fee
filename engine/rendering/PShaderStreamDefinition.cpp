/*
 * Copies and reflects one shader input. Assignment works field by field: the render type pointer
 * is shared with the source, while the name gets storage of its own.
 */
#include "engine/rendering/PShaderStreamDefinition.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PRendering {

PShaderStreamDefinition& PShaderStreamDefinition::operator=(const PShaderStreamDefinition& other)
{
    if (this == &other)
        return *this;
    m_renderType = other.m_renderType;
    if (m_name.set(other.m_name.c_str()) != PRESULT_OK)
        m_name.set(nullptr);
    m_bufferLoc = other.m_bufferLoc;
    // Taken over, not worked out from the name, so code that changes m_name has to set m_nameHash
    // as well.
    m_nameHash = other.m_nameHash;
    m_dataType = other.m_dataType;
    m_index = other.m_index;
    return *this;
}

void PShaderStreamDefinition::registerMembers(PClassDescriptor& d)
{
    using C = PShaderStreamDefinition;
    addMember<&C::m_name>(d, "m_name", 0x10);
    addMember<&C::m_dataType>(d, "m_dataType", 0x10);
    addMember<&C::m_renderType>(d, "m_renderType", 0x10); // the pointer flag makes it 0x12
    addMember<&C::m_bufferLoc>(d, "m_bufferLoc", 0x10);
    addMember<&C::m_nameHash>(d, "m_nameHash", 0x10);
    addMember<&C::m_index>(d, "m_index", 0x10);
}

} // namespace Quelm::PRendering
