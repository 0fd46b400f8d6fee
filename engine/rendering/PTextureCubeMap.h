#pragma once

#include "engine/gl/PTextureCubeMapGL.h"

namespace Quelm::PRendering {

// The cube-map texture the engine uses.
class PTextureCubeMap : public PTextureCubeMapGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureCubeMap>;
    using PReflectedParent = PTextureCubeMapGL;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
