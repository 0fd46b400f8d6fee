#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"

namespace Quelm::PRendering {

class PTexture2D;

// A 2D texture value (also the shadow maps and the dither noise texture).
class PShaderParameterCaptureBufferTexture2D : public PShaderParameterCaptureBufferTextureBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferTexture2D>;
    using PReflectedParent = PShaderParameterCaptureBufferTextureBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderParameterCaptureBufferTexture2D() : PShaderParameterCaptureBufferTextureBase(66) {}

    PTexture2D* m_texture = nullptr;
};

} // namespace Quelm::PRendering
