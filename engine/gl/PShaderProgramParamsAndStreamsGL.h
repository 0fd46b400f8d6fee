#pragma once

#include "engine/core/base/PArray.h"
#include "engine/core/base/PString.h"
#include "engine/gl/PShaderParameterDefinitionGL.h"

namespace Quelm::PRendering {

// What a program needs bound: its vertex-input names in stream order and the parameters it declares.
class PShaderProgramParamsAndStreamsGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderProgramParamsAndStreamsGL>;
    static void registerMembers(PClassDescriptor& d);

    PShaderProgramParamsAndStreamsGL() = default;
    PShaderProgramParamsAndStreamsGL(const PShaderProgramParamsAndStreamsGL& other) : PBase() { copyFrom(other); }
    PShaderProgramParamsAndStreamsGL& operator=(const PShaderProgramParamsAndStreamsGL& other)
    {
        copyFrom(other);
        return *this;
    }

    // Owned copies of both tables; 13 when one could not be allocated, which is then left empty.
    PResult copyFrom(const PShaderProgramParamsAndStreamsGL& other);

    PArray<PString> m_streamDefinitions;
    PArray<PShaderParameterDefinitionGL> m_parameterDefinitions;
};

} // namespace Quelm::PRendering
