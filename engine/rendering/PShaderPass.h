#pragma once

#include "engine/gl/PShaderPassGL.h"

namespace Quelm::PRendering {

// One pass of a shader, as clusters carry it; all of it is its GL half.
class PShaderPass : public PShaderPassGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPass>;
    using PReflectedParent = PShaderPassGL;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
