#pragma once

#include <cstdint>

namespace Quelm::PRendering {

class PRenderInterface;
class PShaderPassGL;
class PCgBindingVpGL;
class PCgBindingFpGL;

// The render thread's context for one executed command range, handed to every pass operation.
struct PDrawContext {
    PRenderInterface* m_renderInterface = nullptr;
    // The state groups the last applied pass set; 0 while every state is at its default.
    uint32_t m_changedStateMask = 0;
    PShaderPassGL* m_pass = nullptr;
    PCgBindingVpGL* m_vertexBinding = nullptr;
    PCgBindingFpGL* m_fragmentBinding = nullptr;
};

} // namespace Quelm::PRendering
