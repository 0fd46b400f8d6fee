/*
 * Copies parameter definitions field by field and registers their members. The copy constructor
 * runs this same assignment, so both ways of copying treat a failed name copy alike.
 */
#include "engine/rendering/PShaderParameterDefinition.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PRendering {

PShaderParameterDefinition& PShaderParameterDefinition::operator=(const PShaderParameterDefinition& other)
{
    // Without this check the name would be set from its own text.
    if (this == &other)
        return *this;
    m_arrayElementCount = other.m_arrayElementCount;
    m_parameterType = other.m_parameterType;
    m_dataType = other.m_dataType;
    // Clearing the name on failure keeps the old one from staying beside the other definition's
    // type and location.
    if (m_name.set(other.m_name.c_str()) != PRESULT_OK)
        m_name.set(nullptr);
    m_bufferLoc = other.m_bufferLoc;
    m_constantBufferLocation = other.m_constantBufferLocation;
    return *this;
}

void PShaderParameterDefinition::registerMembers(PClassDescriptor& d)
{
    using C = PShaderParameterDefinition;
    addMember<&C::m_name>(d, "m_name");
    addMember<&C::m_parameterType>(d, "m_parameterType");
    addMember<&C::m_dataType>(d, "m_dataType");
    addMember<&C::m_arrayElementCount>(d, "m_arrayElementCount");
    addMember<&C::m_bufferLoc>(d, "m_bufferLoc");
    addMember<&C::m_constantBufferLocation>(d, "m_constantBufferLocation");
}

} // namespace Quelm::PRendering
