#pragma once

#include "engine/gl/PSamplerStateGL.h"

namespace Quelm::PRendering {

class PTextureCommonBase;

// The sampler state that clusters and the game host use.
class PSamplerState : public PSamplerStateGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PSamplerState>;
    using PReflectedParent = PSamplerStateGL;
    static void registerMembers(PClassDescriptor&) {}

    // Asked before a texture value naming this state is stored; every texture is fine.
    PResult validateTexture(const PTextureCommonBase*) const { return PRESULT_OK; }
};

} // namespace Quelm::PRendering
