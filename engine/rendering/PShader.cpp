#include "engine/rendering/PShader.h"

#include <new>

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

namespace {

// Passes are copied one by one, so that a pass whose own arrays could not be copied is reported too.
PResult copyPasses(PArray<PShaderPass>& target, const PArray<PShaderPass>& source)
{
    const uint32_t count = source.getCount();
    PShaderPass* block = count ? PArray<PShaderPass>::allocateBlock(count) : nullptr;
    if (count && !block) {
        target.freeStorage();
        return PRESULT_OUT_OF_MEMORY;
    }
    PResult result = PRESULT_OK;
    for (uint32_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(&block[i])) PShaderPass();
        const PResult copied = block[i].copyFrom(source[i]);
        if (result == PRESULT_OK)
            result = copied;
    }
    target.adoptOwned(block, count);
    return result;
}

} // namespace

PResult PShader::copyFrom(const PShader& other)
{
    if (this == &other)
        return PRESULT_OK;
    m_parameterBufferFrequenciesRequired = other.m_parameterBufferFrequenciesRequired;
    m_parameterBufferSize = other.m_parameterBufferSize;
    PResult result = copyPasses(m_passes, other.m_passes);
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
