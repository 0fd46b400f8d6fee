#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

class PTextureCommonBase;
class PTexture2DBase;

// What a render target is on every device: the texture it renders into and how it is multisampled.
class PRenderTargetBase : public PBase {
public:
    using PDescriptor = PClassDescriptorAbstract<PRenderTargetBase>;
    static void registerMembers(PClassDescriptor& d);

    // m_renderTargetFlags bits.
    static constexpr int32_t kResolveOnUnbind = 0x1;

    // Marks the texture as a render-target texture and becomes its target unless another one holds it.
    explicit PRenderTargetBase(PTexture2DBase* texture);
    // Detaches the texture.
    ~PRenderTargetBase();
    PRenderTargetBase(const PRenderTargetBase&) = delete;
    PRenderTargetBase& operator=(const PRenderTargetBase&) = delete;

    // When the texture's target is this one: clears its render-target mark and link and forgets it (the
    // texture's setter's result); otherwise 0.
    PResult detachTexture();
    // 2D: the texture's size; cube map: the edge for both; volume: 20; no texture: 21.
    PResult getSize(uint32_t* width, uint32_t* height) const;

    PTextureCommonBase* m_texture;
    uint8_t m_textureKind = 0; // 0 2D, 1 volume, 2 cube map
    uint8_t m_msaaType = 0;    // 0 none, else the sample count; 5 means 4
    int32_t m_renderTargetFlags = kResolveOnUnbind;
};

} // namespace Quelm::PRendering
