#pragma once

#include "engine/gl/PTextureCubeMapGL.h"

namespace Quelm::PRendering {

// The cube-map texture the engine uses.
class PTextureCubeMap : public PTextureCubeMapGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureCubeMap>;
    using PReflectedParent = PTextureCubeMapGL;
    static void registerMembers(PClassDescriptor&) {}

    PTextureCubeMap() = default;
    // A texture that goes away releases its GL textures first, once no queued draw uses them.
    ~PTextureCubeMap()
    {
        if (isCreated())
            destroyTexture();
    }
};

} // namespace Quelm::PRendering
