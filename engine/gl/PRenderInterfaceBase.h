#pragma once

#include <cstdint>

#include "engine/gl/PRenderTargetBinding.h"

namespace Quelm::PRendering {

// The platform-independent part of the render interface: the frame state, the selected targets and the
// streaming buffers' sizes and use.
class PRenderInterfaceBase {
public:
    static constexpr uint32_t kFrameOpen = 0x1;

    uint32_t m_stateWord = 0;
    PRenderTargetBinding m_colourTargetBindings[4];
    PRenderTargetBinding m_depthStencilTargetBinding;
    uint8_t m_colourTargetMask = 0;
    uint8_t m_depthStencilBound = 0;
    uint32_t m_vertexStreamBufferSize = 0x100000;
    uint32_t m_indexStreamBufferSize = 0x40000; // the GL buffers get 16 bytes more
    uint32_t m_vertexStreamBytesUsed = 0;
    uint32_t m_indexStreamBytesUsed = 0;
};

} // namespace Quelm::PRendering
