#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// One compiled form of an effect with its scene render passes. So far only its place among the classes: effects
// point at their variants; the variants' members come with materials and parameter buffers.
class PEffectVariant : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PEffectVariant>;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
