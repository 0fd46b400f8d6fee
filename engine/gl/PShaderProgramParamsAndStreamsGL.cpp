/*
 * Copies and registers the two tables that say what a program needs bound, its stream names and
 * its parameter definitions.
 */
#include "engine/gl/PShaderProgramParamsAndStreamsGL.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

// Both copies are attempted even when the first fails, so a target may end up with only one table
// filled. When both fail, the streams' result is returned.
PResult PShaderProgramParamsAndStreamsGL::copyFrom(const PShaderProgramParamsAndStreamsGL& other)
{
    const PResult streams = copyArrayOwned(m_streamDefinitions, other.m_streamDefinitions);
    const PResult parameters = copyArrayOwned(m_parameterDefinitions, other.m_parameterDefinitions);
    return streams != PRESULT_OK ? streams : parameters;
}

void PShaderProgramParamsAndStreamsGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PShaderParameterDefinitionGL>>("PArray<PShaderParameterDefinitionGL>");
    addMember<&PShaderProgramParamsAndStreamsGL::m_streamDefinitions>(d, "m_streamDefinitions");
    addMember<&PShaderProgramParamsAndStreamsGL::m_parameterDefinitions>(d, "m_parameterDefinitions");
}

} // namespace Quelm::PRendering
