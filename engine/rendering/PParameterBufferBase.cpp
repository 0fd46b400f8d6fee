/*
 * Stores 2D texture records in a capture buffer, adding a kind check and a sampler check in front
 * of the plain byte copy of setParameterFrom.
 */
#include "engine/rendering/PParameterBufferBase.h"

#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderParameterType.h"
#include "engine/rendering/PTexture2D.h"

namespace Quelm::PRendering {

namespace {

// The parameter kinds whose value is a 2D texture record: the plain texture, the dither noise and the four
// shadow-map splits.
bool takesTexture2DRecord(uint32_t parameterType)
{
    switch (parameterType) {
    case 17:
    case 66:
    case 217:
    case 218:
    case 219:
    case 220:
        return true;
    default:
        return false;
    }
}

} // namespace

PResult PParameterBufferBase::setTextureParameterFrom(const PShaderParameterDefinition* definition,
                                                      const PShaderParameterCaptureBufferTextureBase* record,
                                                      uint32_t firstValueOffset)
{
    if (!definition)
        return PRESULT_NULL_POINTER;
    if (!takesTexture2DRecord(definition->m_parameterType))
        return PRESULT_INVALID_ARGUMENT;
    // The kind check covers the definition, not the record, so the cast relies on the caller
    // passing a 2D record. A nonzero result from the sampler state returns before anything is
    // written; a record lacking sampler or texture goes unchecked.
    if (record && record->m_samplerState) {
        const auto* texture2D = static_cast<const PShaderParameterCaptureBufferTexture2D*>(record);
        if (texture2D->m_texture)
            if (PResult result = record->m_samplerState->validateTexture(texture2D->m_texture))
                return result;
    }
    // A null record also ends up here and is refused as a null value.
    return setParameterFrom(definition, record, firstValueOffset);
}

void PParameterBufferBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PParameterBufferBase::m_parameterBufferSize>(d, "m_parameterBufferSize");
}

} // namespace Quelm::PRendering
