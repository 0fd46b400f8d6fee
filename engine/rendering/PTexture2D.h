#pragma once

#include "engine/gl/PTexture2DGL.h"

namespace Quelm::PRendering {

// The 2D texture the engine and the game host use; clusters carry them.
class PTexture2D : public PTexture2DGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture2D>;
    using PReflectedParent = PTexture2DGL;
    static void registerMembers(PClassDescriptor&) {}

    PTexture2D() = default;
    // A texture that goes away releases its GL textures first, once no queued draw uses them.
    ~PTexture2D()
    {
        if (isCreated())
            destroyTexture();
    }
};

} // namespace Quelm::PRendering
