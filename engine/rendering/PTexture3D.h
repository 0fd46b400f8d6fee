#pragma once

#include "engine/gl/PTexture3DGL.h"

namespace Quelm::PRendering {

// The volume texture the engine uses.
class PTexture3D : public PTexture3DGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture3D>;
    using PReflectedParent = PTexture3DGL;
    static void registerMembers(PClassDescriptor&) {}

    PTexture3D() = default;
    // A texture that goes away releases its GL textures first, once no queued draw uses them.
    ~PTexture3D()
    {
        if (isCreated())
            destroyTexture();
    }
};

} // namespace Quelm::PRendering
