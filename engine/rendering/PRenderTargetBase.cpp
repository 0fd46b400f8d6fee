/*
 * Ties a render target to its texture and undoes the tie. The constructor marks the texture and
 * links it back to the target; detachTexture, also run by the destructor, clears both as long as
 * that link still points here.
 */
#include "engine/rendering/PRenderTargetBase.h"

#include "engine/rendering/PTexture2DBase.h"
#include "engine/rendering/PTexture3DBase.h"
#include "engine/rendering/PTextureCubeMapBase.h"

namespace Quelm::PRendering {

PRenderTargetBase::PRenderTargetBase(PTexture2DBase* texture) : m_texture(texture)
{
    if (!texture)
        return;
    texture->m_textureFlags |= PTextureCommonBase::kRenderTargetTexture;
    texture->setRenderTarget(this);
}

PRenderTargetBase::~PRenderTargetBase() { detachTexture(); }

void PRenderTargetBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PRenderTargetBase::m_msaaType>(d, "m_msaaType");
    addMember<&PRenderTargetBase::m_renderTargetFlags>(d, "m_renderTargetFlags");
}

PResult PRenderTargetBase::detachTexture()
{
    // Another target may hold the same texture, and its link and mark must survive this one. A
    // repeated call finds a null texture and returns 0.
    if (!m_texture || m_texture->m_renderTarget != this)
        return PRESULT_OK;
    m_texture->m_textureFlags &= ~PTextureCommonBase::kRenderTargetTexture;
    PResult result = PRESULT_OK;
    // The texture is held by its common base, so the kind must match its real class for these
    // casts to hold.
    switch (m_textureKind) {
    case PTextureCommonBase::kKind2D:
        result = static_cast<PTexture2DBase*>(m_texture)->setRenderTarget(nullptr);
        break;
    case PTextureCommonBase::kKind3D:
        result = static_cast<PTexture3DBase*>(m_texture)->setRenderTarget(nullptr);
        break;
    default:
        result = static_cast<PTextureCubeMapBase*>(m_texture)->setRenderTarget(nullptr);
        break;
    }
    m_texture = nullptr;
    return result;
}

PResult PRenderTargetBase::getSize(uint32_t* width, uint32_t* height) const
{
    // The kind is tested before the texture: a volume gives 21 without a texture and 20 with one.
    if (m_textureKind > PTextureCommonBase::kKindCubeMap)
        return PRESULT_WRONG_TYPE;
    if (!m_texture)
        return PRESULT_NOT_INITIALIZED;
    switch (m_textureKind) {
    case PTextureCommonBase::kKind2D: {
        const auto* texture = static_cast<const PTexture2DBase*>(m_texture);
        *width = texture->m_width;
        *height = texture->m_height;
        return PRESULT_OK;
    }
    case PTextureCommonBase::kKindCubeMap:
        *width = *height = static_cast<const PTextureCubeMapBase*>(m_texture)->m_size;
        return PRESULT_OK;
    default:
        return PRESULT_WRONG_TYPE;
    }
}

} // namespace Quelm::PRendering
