#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// The stencil state of one face: operations as GL enums, the function as its offset from GL_NEVER.
class PStencilSideStateGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PStencilSideStateGL>;
    static void registerMembers(PClassDescriptor& d);

    uint16_t m_stencilOpFail = 0x1E00; // GL_KEEP
    uint16_t m_stencilOpZFail = 0x1E00;
    uint16_t m_stencilOpZPass = 0x1E00;
    uint8_t m_stencilFunc = 7; // always
    char m_stencilFuncRef = 0;
    uint8_t m_stencilFuncMask = 0xFF;
    uint8_t m_stencilMask = 0xFF;
};

} // namespace Quelm::PRendering
