#pragma once

#include <cstdint>

namespace Quelm::PRendering {

class PRenderTarget;

// A render target selection: the target and the mip level rendered into, between two zero words.
struct PRenderTargetBinding {
    PRenderTargetBinding() = default;
    PRenderTargetBinding(PRenderTarget* target, uint32_t parameter) : m_target(target), m_parameter(parameter) {}

    PRenderTarget* m_target = nullptr;
    uint32_t m_zero0 = 0;
    uint32_t m_parameter = 0;
    uint32_t m_zero1 = 0;
};

} // namespace Quelm::PRendering
