#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// The common type through which passes point at programs of any stage; it carries nothing.
class PShaderProgramBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderProgramBase>;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
