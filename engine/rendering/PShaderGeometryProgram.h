#pragma once

#include "engine/rendering/PShaderProgramBase.h"
#include "engine/rendering/PShaderProgramDescriptor.h"

namespace Quelm::PRendering {

// A geometry program: carried so that clusters made for other back ends load; it holds nothing here
// and is never built.
class PShaderGeometryProgram : public PShaderProgramBase {
public:
    using PDescriptor = PShaderProgramDescriptor<PShaderGeometryProgram>;
    using PReflectedParent = PShaderProgramBase;
    static void registerMembers(PClassDescriptor&) {}

    explicit PShaderGeometryProgram(const PString&) {}
};

} // namespace Quelm::PRendering
