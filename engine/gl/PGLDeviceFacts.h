#pragma once

#include <cstdint>

namespace Quelm::PRendering {

class PShaderPassStateGL;

// Process-wide facts of the GL device, read once the entry points are loaded and the context is made.
struct PGLDeviceFacts {
    using StencilRoutine = void (*)(const PShaderPassStateGL&);

    bool m_extensionsLoaded = false;
    bool m_floatTextures = false;
    bool m_samplerObjects = false;
    float m_maxAnisotropy = 0.0f; // 0 without anisotropic filtering
    float m_pointSizeRange[2] = {1.0f, 1.0f};
    float m_lineWidthRange[2] = {1.0f, 1.0f};
    int32_t m_lastCgError = 0;
    // How stencil state reaches GL on this device; does nothing until chosen.
    StencilRoutine m_applyStencil = nullptr;
};

// Plain storage rather than a function-local object: the state cache reads it for every pass.
extern PGLDeviceFacts g_glDeviceFacts;
inline PGLDeviceFacts& glDeviceFacts() { return g_glDeviceFacts; }

// The smaller of the value and the maximum, then the larger of that and the minimum.
inline float clampToRange(float value, const float (&range)[2])
{
    const float upper = value < range[1] ? value : range[1];
    return upper > range[0] ? upper : range[0];
}

} // namespace Quelm::PRendering
