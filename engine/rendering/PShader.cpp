/*
 * Deep-copies a shader variant, finds a vertex input by its render data type and describes the
 * members to the reflection system. The passes are copied one by one through their own copyFrom,
 * the two definition arrays as owned blocks.
 */
#include "engine/rendering/PShader.h"

#include <new>

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

PResult PShader::copyFrom(const PShader& other)
{
    // copyObjectsOneByOne has no such check of its own: without memory it would empty the very
    // array it copies from.
    if (this == &other)
        return PRESULT_OK;
    m_parameterBufferFrequenciesRequired = other.m_parameterBufferFrequenciesRequired;
    m_parameterBufferSize = other.m_parameterBufferSize;
    PResult result = copyObjectsOneByOne(m_passes, other.m_passes);
    // Both copies are made before either result is examined, so the first failure is reported but
    // does not stop the rest.
    for (PResult copied : {copyArrayOwned(m_parameterDefinitionsForPasses, other.m_parameterDefinitionsForPasses),
                           copyArrayOwned(m_streamDefinitionsForPasses, other.m_streamDefinitionsForPasses)})
        if (result == PRESULT_OK)
            result = copied;
    return result;
}

const PShaderStreamDefinition* PShader::findStreamDefinition(const PGeometry::PRenderDataType* renderType) const
{
    if (!renderType)
        return nullptr;
    // The result points into the array, so it is valid only until the array is replaced, for
    // example by copyFrom.
    for (const PShaderStreamDefinition& definition : m_streamDefinitionsForPasses)
        if (definition.m_renderType == renderType)
            return &definition;
    return nullptr;
}

void PShader::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PShaderPass>>("PArray<PShaderPass>");
    registerClass<PArray<PShaderParameterDefinition>>("PArray<PShaderParameterDefinition>");
    registerClass<PArray<PShaderStreamDefinition>>("PArray<PShaderStreamDefinition>");
    addMember<&PShader::m_passes>(d, "m_passes");
    addMember<&PShader::m_parameterDefinitionsForPasses>(d, "m_parameterDefinitionsForPasses");
    addMember<&PShader::m_streamDefinitionsForPasses>(d, "m_streamDefinitionsForPasses");
    addMember<&PShader::m_parameterBufferSize>(d, "m_parameterBufferSize");
    addMember<&PShader::m_parameterBufferFrequenciesRequired>(d, "m_parameterBufferFrequenciesRequired");
}

} // namespace Quelm::PRendering
