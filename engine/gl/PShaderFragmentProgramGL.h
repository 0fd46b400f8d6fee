#pragma once

#include "engine/gl/PCgBindingFpGL.h"
#include "engine/gl/PShaderProgramParamsAndStreamsGL.h"
#include "engine/rendering/PShaderProgramBase.h"
#include "engine/rendering/PShaderProgramDescriptor.h"
#include "engine/rendering/PShaderSource.h"

namespace Quelm::PRendering {

// The GL half of a fragment program: its compiled-program binding, the source it is built from and what it needs
// bound. Built on a code string held elsewhere (a cluster's).
class PShaderFragmentProgramGL : public PShaderProgramBase {
public:
    using PDescriptor = PShaderProgramDescriptor<PShaderFragmentProgramGL>;
    using PReflectedParent = PShaderProgramBase;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PShaderFragmentProgramGL::m_binding>(d, "m_binding");
        addMember<&PShaderFragmentProgramGL::m_source>(d, "m_source");
        addMember<&PShaderFragmentProgramGL::m_paramsAndStreams>(d, "m_paramsAndStreams");
    }

    explicit PShaderFragmentProgramGL(const PString& code) : m_source(code) {}

    PCgBindingFpGL m_binding;
    PShaderSource m_source;
    PShaderProgramParamsAndStreamsGL m_paramsAndStreams;
};

} // namespace Quelm::PRendering
