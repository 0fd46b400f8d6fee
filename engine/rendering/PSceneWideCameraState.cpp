/*
 * Gathers camera, viewport and render context values into one flat record, so that two moments can
 * be compared with a single memcmp. The record holds copies of the numbers but only the addresses
 * of the dither texture and sampler.
 */
#include "engine/rendering/PSceneWideCameraState.h"

#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PRendererBase.h"

namespace Quelm::PRendering {

void PSceneWideCameraState::capture(const PCamera& camera, const PRenderContext& renderContext,
                                    const PRendererBase& viewportSource)
{
    std::memcpy(m_projection, camera.m_projectionMatrix.m_elements, sizeof(m_projection));
    std::memcpy(m_view, camera.m_viewMatrix.m_elements, sizeof(m_view));
    const PMatrix4x3 world = camera.m_localToWorldMatrix ? camera.m_localToWorldMatrix->m_matrix : PMatrix4x3::identity();
    std::memcpy(m_world, world.m_elements, sizeof(m_world));
    m_nearPlane = camera.m_nearPlane;
    m_farPlane = camera.m_farPlane;
    m_viewportWidth = float(uint32_t(viewportSource.m_viewportWidth));
    m_viewportHeight = float(uint32_t(viewportSource.m_viewportHeight));
    for (int i = 0; i < 3; ++i)
        m_ambientColor[i] = renderContext.m_globalAmbientColor[i];
    // Fills the word between the colour and the pointers: 47 floats and this one make 192 bytes,
    // so 8-byte pointers follow without padding, and equals compares no stray bytes.
    m_spare = 0;
    m_ditherNoiseTexture = renderContext.m_ditherNoiseTexture;
    m_ditherNoiseSamplerState = renderContext.m_ditherNoiseSamplerState;
}

} // namespace Quelm::PRendering
