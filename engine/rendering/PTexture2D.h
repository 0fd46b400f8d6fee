#pragma once

#include "engine/gl/PTexture2DGL.h"

namespace Quelm::PRendering {

// The 2D texture the engine and the game host use; clusters carry them.
class PTexture2D : public PTexture2DGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture2D>;
    using PReflectedParent = PTexture2DGL;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
