#pragma once

#include <cstdint>

#include "engine/rendering/PRenderTargetBase.h"

namespace Quelm::PRendering {

// The GL half of a render target: the multisample renderbuffer it is drawn into when it is multisampled.
class PRenderTargetGL : public PRenderTargetBase {
public:
    using PDescriptor = PClassDescriptorAbstract<PRenderTargetGL>;
    using PReflectedParent = PRenderTargetBase;
    static void registerMembers(PClassDescriptor&) {}

    explicit PRenderTargetGL(PTexture2DBase* texture) : PRenderTargetBase(texture) {}

    // Made when binding first needs it; it lives as long as the GL context.
    uint32_t m_msaaRenderbuffer = 0;
};

} // namespace Quelm::PRendering
