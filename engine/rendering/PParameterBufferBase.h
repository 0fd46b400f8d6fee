#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/base/PResult.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PShaderParameterDefinition.h"

namespace Quelm::PRendering {

class PShaderParameterCaptureBufferTextureBase;

// A capture buffer's size word: values lie at their definitions' offsets and end at or before this size.
class PParameterBufferBase : public PBase {
public:
    using PDescriptor = PClassDescriptorAbstract<PParameterBufferBase>;
    static void registerMembers(PClassDescriptor& d);

    // Copies the definition's value bytes from `value`. 1 for a null definition or value; 3 when the value would
    // start in the size word or end past the size (nothing written).
    PResult setParameter(const PShaderParameterDefinition* definition, const void* value)
    {
        return setParameterFrom(definition, value, 4);
    }
    // Stores a texture record, for 2D texture definitions only (5 otherwise); a record with both sampler state and
    // texture is checked by the sampler state first. Then as setParameter.
    PResult setTextureParameter(const PShaderParameterDefinition* definition,
                                const PShaderParameterCaptureBufferTextureBase* record)
    {
        return setTextureParameterFrom(definition, record, 4);
    }

    uint32_t m_parameterBufferSize = 0;

protected:
    // setParameter refusing values that start below `firstValueOffset` (a buffer whose header is longer).
    PResult setParameterFrom(const PShaderParameterDefinition* definition, const void* value,
                             uint32_t firstValueOffset)
    {
        if (!definition || !value)
            return PRESULT_NULL_POINTER;
        const uint32_t offset = valueOffset(*definition);
        const uint32_t size = valueSize(*definition);
        if (offset < firstValueOffset || uint64_t(offset) + size > m_parameterBufferSize)
            return PRESULT_OUT_OF_RANGE;
        std::memcpy(reinterpret_cast<uint8_t*>(this) + offset, value, size);
        return PRESULT_OK;
    }
    PResult setTextureParameterFrom(const PShaderParameterDefinition* definition,
                                    const PShaderParameterCaptureBufferTextureBase* record, uint32_t firstValueOffset);

public:
    // Where a definition's value lies, counted from the buffer's first byte, and its length.
    static uint32_t valueOffset(const PShaderParameterDefinition& definition) { return definition.m_bufferLoc.m_offset; }
    static uint32_t valueSize(const PShaderParameterDefinition& definition) { return definition.m_bufferLoc.getValueSize(); }
};

} // namespace Quelm::PRendering
