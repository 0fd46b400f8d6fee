#pragma once

#include <cstdint>

#include "engine/core/base/PString.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationSize.h"
#include "engine/rendering/PShaderParameterType.h"

namespace Quelm::PRendering {

// One parameter a shader reads: its name in the source, its code, its data type and where its value lies in the
// capture buffer of its frequency.
class PShaderParameterDefinition : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterDefinition>;
    static void registerMembers(PClassDescriptor& d);

    PShaderParameterDefinition() = default;
    PShaderParameterDefinition(const PShaderParameterDefinition& other) : PBase() { *this = other; }
    // Every field, with a copy of the name's own (a name that cannot be copied is left empty).
    PShaderParameterDefinition& operator=(const PShaderParameterDefinition& other);

    uint32_t getFrequency() const { return getParameterFrequency(m_parameterType); }

    uint16_t m_arrayElementCount = 0; // 0: not an array
    uint8_t m_parameterType = toCode(PShaderParameterType::unknown);
    uint8_t m_dataType = kNoDataType;
    PString m_name;
    PShaderParameterCaptureBufferLocationSize m_bufferLoc;
    uint32_t m_constantBufferLocation = 0; // read by back ends with constant buffers only
};

} // namespace Quelm::PRendering
