#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

class PSamplerState;

// The value of a texture-like parameter in a capture buffer: its kind, the texture slot the draw holds and the
// sampler to sample with (null: the texture's own sampling). Each kind adds its resource pointer.
class PShaderParameterCaptureBufferTextureBase : public PBase {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PShaderParameterCaptureBufferTextureBase>;
    static void registerMembers(PClassDescriptor& d);

    static constexpr uint32_t kNoKind = 255;

    explicit PShaderParameterCaptureBufferTextureBase(uint32_t kind = kNoKind) : m_parameterType(kind) {}

    uint32_t m_parameterType;
    uint32_t m_textureBufferIndex = 0;
    PSamplerState* m_samplerState = nullptr;
};

} // namespace Quelm::PRendering
