/*
 * Defines a capture-buffer record that marks itself as kind 67 when constructed and adds one
 * texture pointer to the base.
 */
#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"

namespace Quelm::PRendering {

class PTexture3D;

// A 3D texture value.
class PShaderParameterCaptureBufferTexture3D : public PShaderParameterCaptureBufferTextureBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferTexture3D>;
    using PReflectedParent = PShaderParameterCaptureBufferTextureBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderParameterCaptureBufferTexture3D() : PShaderParameterCaptureBufferTextureBase(67) {}

    // Must keep the offset it has in the 2D record, because textureRecordAt returns this kind
    // through the 2D type.
    PTexture3D* m_texture = nullptr;
};

} // namespace Quelm::PRendering
