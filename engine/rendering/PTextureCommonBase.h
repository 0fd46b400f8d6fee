#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PTextureFormat.h"

namespace Quelm::PRendering {

class PRenderTargetBase;

// What every texture has, whatever its shape: format, mip levels and the GL slot ring's state.
class PTextureCommonBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureCommonBase>;
    static void registerMembers(PClassDescriptor& d);

    // m_textureFlags bits.
    static constexpr int32_t kGenerateMipmaps = 2;

    PTextureCommonBase();

    // "UNKNOWN", the format of a texture that was given none; null before the formats are built.
    static PTextureFormatBase* getNullFormat();
    // True for the null format and for no format at all: the device cannot hold such a texture.
    static bool isNullFormat(const PTextureFormatBase* format);

    PTextureFormatBase* m_format;
    uint8_t m_mapState = 0; // 0 not mapped, 1 for reading, 2 for writing
    uint8_t m_memoryType = 0;
    uint32_t m_currentSlot = 0;
    uint32_t m_mipmapCount = 0; // levels below the top one
    uint32_t m_maxMipLevel = 0;
    int32_t m_textureFlags = kGenerateMipmaps;
    PRenderTargetBase* m_renderTarget = nullptr;
};

} // namespace Quelm::PRendering
