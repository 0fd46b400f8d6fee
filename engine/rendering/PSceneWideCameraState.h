#pragma once

#include <cstdint>
#include <cstring>

namespace Quelm {
class PCamera;
}

namespace Quelm::PRendering {

class PRendererBase;
class PSamplerState;
class PTexture2D;
struct PRenderContext;

// Everything a scene-wide block is filled from, compared byte for byte: a block is refilled only when this
// changes. The dither texture and sampler are part of it, so a block never keeps a texture the context dropped.
struct PSceneWideCameraState {
    // The camera's matrices and planes, the viewport size of `viewportSource` and the context's ambient colour
    // and dither noise.
    void capture(const PCamera& camera, const PRenderContext& renderContext, const PRendererBase& viewportSource);
    bool equals(const PSceneWideCameraState& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

    float m_projection[16] = {};
    float m_view[12] = {};
    float m_world[12] = {}; // the identity for a camera without a world matrix
    float m_nearPlane = 0.0f;
    float m_farPlane = 0.0f;
    float m_viewportWidth = 0.0f;
    float m_viewportHeight = 0.0f;
    float m_ambientColor[3] = {};
    uint32_t m_spare = 0;
    const PTexture2D* m_ditherNoiseTexture = nullptr;
    const PSamplerState* m_ditherNoiseSamplerState = nullptr;
};

// Compared as raw bytes: no padding may hold stray values.
static_assert(sizeof(PSceneWideCameraState) == 48 * 4 + 2 * sizeof(void*));

} // namespace Quelm::PRendering
