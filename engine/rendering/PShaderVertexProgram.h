#pragma once

#include "engine/gl/PShaderVertexProgramGL.h"
#include "engine/rendering/PShaderProgramDescriptor.h"

namespace Quelm::PRendering {

// The vertex program that passes draw with; all of it is its GL half.
class PShaderVertexProgram : public PShaderVertexProgramGL {
public:
    using PDescriptor = PShaderProgramDescriptor<PShaderVertexProgram>;
    using PReflectedParent = PShaderVertexProgramGL;
    static void registerMembers(PClassDescriptor&) {}

    explicit PShaderVertexProgram(const PString& code) : PShaderVertexProgramGL(code) {}
};

} // namespace Quelm::PRendering
