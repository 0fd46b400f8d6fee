/*
 * Builds render targets on 2D textures and has the render device forget them on destruction.
 */
#include "engine/rendering/PRenderTarget.h"

#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PTexture2D.h"

namespace Quelm::PRendering {

PRenderTarget::PRenderTarget(PTexture2D* texture) : PRenderTargetGL(texture) { m_msaaRenderbuffer = 0; }

PRenderTarget::~PRenderTarget() { PRenderInterface::getInstance().forgetRenderTarget(this); }

bool PRenderTargetDescriptor::constructInPlace(void* memory)
{
    // Without a default texture object the target is built on null, which PRenderTargetBase
    // accepts as having no texture.
    PBase* texture = getTypeDescriptor<PTexture2D>()->getDefaultObject();
    ::new (memory) PRenderTarget(texture ? objectFromReflected<PTexture2D>(texture) : nullptr);
    return true;
}

} // namespace Quelm::PRendering
