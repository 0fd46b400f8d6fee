#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// A material that segments are drawn with. Only its class exists so far, at its place in the registration
// list, so that material sets can point at it; a later change gives it its members.
class PMaterial : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMaterial>;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
