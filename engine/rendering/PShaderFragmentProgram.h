#pragma once

#include "engine/gl/PShaderFragmentProgramGL.h"
#include "engine/rendering/PShaderProgramDescriptor.h"

namespace Quelm::PRendering {

// The fragment program that passes draw with; all of it is its GL half.
class PShaderFragmentProgram : public PShaderFragmentProgramGL {
public:
    using PDescriptor = PShaderProgramDescriptor<PShaderFragmentProgram>;
    using PReflectedParent = PShaderFragmentProgramGL;
    static void registerMembers(PClassDescriptor&) {}

    explicit PShaderFragmentProgram(const PString& code) : PShaderFragmentProgramGL(code) {}
};

} // namespace Quelm::PRendering
