/*
 * Defines a capture-buffer record that marks itself as kind 68 when constructed and adds one
 * texture pointer to the base.
 */
#pragma once

#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"

namespace Quelm::PRendering {

class PTextureCubeMap;

// A cube-map value.
class PShaderParameterCaptureBufferTextureCubeMap : public PShaderParameterCaptureBufferTextureBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferTextureCubeMap>;
    using PReflectedParent = PShaderParameterCaptureBufferTextureBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderParameterCaptureBufferTextureCubeMap() : PShaderParameterCaptureBufferTextureBase(68) {}

    // Must keep the offset it has in the 2D record, because textureRecordAt returns this kind
    // through the 2D type.
    PTextureCubeMap* m_texture = nullptr;
};

} // namespace Quelm::PRendering
