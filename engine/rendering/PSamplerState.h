#pragma once

#include "engine/gl/PSamplerStateGL.h"

namespace Quelm::PRendering {

// The sampler state that clusters and the game host use.
class PSamplerState : public PSamplerStateGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PSamplerState>;
    using PReflectedParent = PSamplerStateGL;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
