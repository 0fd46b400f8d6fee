#pragma once

#include "engine/gl/PCgBindingVpGL.h"
#include "engine/gl/PShaderProgramParamsAndStreamsGL.h"
#include "engine/rendering/PShaderProgramBase.h"
#include "engine/rendering/PShaderProgramDescriptor.h"
#include "engine/rendering/PShaderSource.h"

namespace Quelm::PRendering {

// The GL half of a vertex program: its compiled-program binding, the source it is built from and what it needs
// bound. Built on a code string held elsewhere (a cluster's).
class PShaderVertexProgramGL : public PShaderProgramBase {
public:
    using PDescriptor = PShaderProgramDescriptor<PShaderVertexProgramGL>;
    using PReflectedParent = PShaderProgramBase;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PShaderVertexProgramGL::m_binding>(d, "m_binding");
        addMember<&PShaderVertexProgramGL::m_source>(d, "m_source");
        addMember<&PShaderVertexProgramGL::m_paramsAndStreams>(d, "m_paramsAndStreams");
    }

    explicit PShaderVertexProgramGL(const PString& code) : m_source(code) {}

    PCgBindingVpGL m_binding;
    PShaderSource m_source;
    PShaderProgramParamsAndStreamsGL m_paramsAndStreams;
};

} // namespace Quelm::PRendering
