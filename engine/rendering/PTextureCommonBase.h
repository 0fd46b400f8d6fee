#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PTextureFormat.h"

namespace Quelm::PRendering {

class PRenderTargetBase;

// The number of times the largest of the three can be halved before it is 1 or less.
uint32_t computeMaxMipLevel(uint32_t a, uint32_t b, uint32_t c);

// What every texture has, whatever its shape: format, mip levels and the GL slot ring's state.
class PTextureCommonBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureCommonBase>;
    static void registerMembers(PClassDescriptor& d);

    // m_textureFlags bits.
    static constexpr int32_t kGenerateMipmaps = 2;
    static constexpr int32_t kRenderTargetTexture = 0x100;

    // Texture kinds, as a render target records them.
    static constexpr uint8_t kKind2D = 0;
    static constexpr uint8_t kKind3D = 1;
    static constexpr uint8_t kKindCubeMap = 2;

    PTextureCommonBase();
    // Reports a texture that is still mapped, then cuts the link with its render target.
    ~PTextureCommonBase();
    PTextureCommonBase(const PTextureCommonBase&) = default;
    PTextureCommonBase& operator=(const PTextureCommonBase&) = default;

    // "UNKNOWN", the format of a texture that was given none; null before the formats are built.
    static PTextureFormatBase* getNullFormat();
    // True for the null format and for no format at all: the device cannot hold such a texture.
    static bool isNullFormat(const PTextureFormatBase* format);

    // The name of the format (script method).
    const char* getFormatName() const;

    // The render-target setter of a texture of `kind`: 5 (nothing changes) when the texture already has a target
    // that is of another kind or renders into another texture; else the pointer (null clears).
    PResult setRenderTargetOfKind(uint8_t kind, PRenderTargetBase* target);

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
