#pragma once

#include <cstdint>

#include "engine/gl/PRenderInterfaceBase.h"
#include "platform/CgRuntime.h"

namespace Platform {
class GLContext;
class Window;
} // namespace Platform

namespace Quelm::PRendering {

class PRenderTarget;
class PTextureFormatGL;

// The size and format of a back-buffer surface.
struct PSurfaceRecord {
    uint32_t m_zero[4] = {};
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    PTextureFormatGL* m_format = nullptr; // "UNKNOWN" until the device is made
};

// A per-instance stream fed to a program parameter, stepped once per instance of an instanced draw.
struct PInstancedParameterNode {
    PInstancedParameterNode* m_next = nullptr;
    Platform::Cg::CGparameter m_cgParameter = nullptr;
    const uint8_t* m_base = nullptr;
    const uint8_t* m_current = nullptr;
    uint32_t m_glBuffer = 0; // 0 when another node's mapping is shared
    uint32_t m_stride = 0;
    uint32_t m_offset = 0;
    uint32_t m_dataType = 52;
};

struct PRenderTargetSlot {
    PRenderTarget* m_target = nullptr;
    uint32_t m_zero = 0;
    uint32_t m_parameter = 0;
    uint8_t m_bound = 0;
};

// The OpenGL part of the render interface.
class PRenderInterfaceGL : public PRenderInterfaceBase {
public:
    static constexpr uint32_t kInstancedNodeCount = 16;

    PRenderInterfaceGL();

    uint32_t m_boundArrayBuffer = 0;
    uint32_t m_boundElementBuffer = 0;
    uint32_t m_boundPixelUnpackBuffer = 0;
    Platform::Window* m_window = nullptr;
    Platform::GLContext* m_glContext = nullptr;
    uint32_t m_framebuffers[3] = {};
    PRenderTargetSlot m_renderTargetSlots[5];
    Platform::Cg::CGcontext m_cgContext = nullptr;
    int32_t m_viewport[4] = {};
    int32_t m_scissor[4] = {};
    float m_clearColour[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float m_clearDepth = 1.0f;
    uint32_t m_vertexStreamBuffers[2] = {};
    uint32_t m_indexStreamBuffers[2] = {};
    uint8_t* m_mappedVertexStream = nullptr;
    uint8_t* m_mappedIndexStream = nullptr; // rounded up to 16 bytes
    uint32_t m_currentStreamPair = 0;
    PInstancedParameterNode m_instancedNodes[kInstancedNodeCount];
    PInstancedParameterNode* m_freeNodes = nullptr;
    PInstancedParameterNode* m_activeNodes = nullptr;
    PSurfaceRecord m_backBufferColour;
    PSurfaceRecord m_backBufferDepth;
};

} // namespace Quelm::PRendering
