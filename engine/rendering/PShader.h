#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/rendering/PShaderParameterDefinition.h"
#include "engine/rendering/PShaderPass.h"
#include "engine/rendering/PShaderStreamDefinition.h"

namespace Quelm::PRendering {

// One ready-to-draw variant of an effect's render pass: its passes, drawn in order, and what a draw captures for
// them: which capture buffers (bit i: frequency i), the light-frequency parameters and vertex inputs, and the
// size of the light-frequency buffer.
class PShader : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShader>;
    static void registerMembers(PClassDescriptor& d);

    static constexpr uint32_t kAllFrequencies = 15;

    PShader() = default;
    PShader(const PShader& other) : PBase() { copyFrom(other); }
    PShader& operator=(const PShader& other)
    {
        copyFrom(other);
        return *this;
    }
    // The members' destructors release the stream definitions, the parameter definitions, then the passes, each
    // array only when owned.

    // A deep copy that owns every array; 13 when storage for one could not be allocated, which is then left
    // empty (a pass's own arrays likewise).
    PResult copyFrom(const PShader& other);

    // The first vertex input fed by that render data type; null for none, or for a null type.
    const PShaderStreamDefinition* findStreamDefinition(const PGeometry::PRenderDataType* renderType) const;

    uint32_t m_parameterBufferFrequenciesRequired = kAllFrequencies;
    PArray<PShaderPass> m_passes;
    PArray<PShaderParameterDefinition> m_parameterDefinitionsForPasses;
    PArray<PShaderStreamDefinition> m_streamDefinitionsForPasses;
    uint32_t m_parameterBufferSize = 0;
};

} // namespace Quelm::PRendering
