#pragma once

#include "engine/rendering/PShaderProgramBase.h"
#include "engine/rendering/PShaderProgramDescriptor.h"

namespace Quelm::PRendering {

// A compute program: carried so that clusters made for other back ends load; it holds nothing here
// and is never built.
class PShaderComputeProgram : public PShaderProgramBase {
public:
    using PDescriptor = PShaderProgramDescriptor<PShaderComputeProgram>;
    using PReflectedParent = PShaderProgramBase;
    static void registerMembers(PClassDescriptor&) {}

    explicit PShaderComputeProgram(const PString&) {}
};

} // namespace Quelm::PRendering
