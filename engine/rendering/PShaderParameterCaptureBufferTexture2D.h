#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"
#include "engine/rendering/PShaderParameterDefinition.h"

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

// The texture record a definition places in a capture buffer of `size` bytes; null for a definition of another
// kind or a place past the size word. The 2D, 3D and cube-map records share this layout: kind, slot, sampler,
// texture. The draw's slot refresh and its use counts find the records through this one test.
template <typename Byte>
inline auto* textureRecordAt(Byte* buffer, uint32_t size, const PShaderParameterDefinition& definition)
{
    using Record = std::conditional_t<std::is_const_v<Byte>, const PShaderParameterCaptureBufferTexture2D,
                                      PShaderParameterCaptureBufferTexture2D>;
    const uint32_t offset = definition.m_bufferLoc.m_offset;
    if (!isTextureParameterType(definition.m_parameterType) || offset < 4 ||
        uint64_t(offset) + sizeof(PShaderParameterCaptureBufferTexture2D) > size)
        return static_cast<Record*>(nullptr);
    return reinterpret_cast<Record*>(buffer + offset);
}

} // namespace Quelm::PRendering
