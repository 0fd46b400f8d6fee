/*
 * Draws every screen icon with one quad that the constructor lays out and fills once. DrawIcon
 * then changes only material parameters and the world translation before it records that same
 * quad, so no vertex data is written per icon.
 */
#include "host/shell/graphics/EngineScreenIconRenderer.h"

#include "engine/core/maths/PMatrix4x3.h"
#include "engine/gl/PRenderContextLock.h"
#include "host/shell/graphics/ClusterManager.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {
constexpr int32_t kIconStrip = 3;
const EffectMeshDrawer::Stream kIconStreams[] = {{"Vertex", 1, 0}};
// Upper left, lower left, upper right, lower right: with y upward, the strip's first triangle runs
// counter-clockwise.
const float kIconQuad[4][2] = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
} // namespace

EngineScreenIconRenderer::EngineScreenIconRenderer(PRenderer& renderer, RenderTargetStack* stack,
                                                   ClusterManager& clusters)
    : m_drawer(renderer, stack)
{
    // The own material keeps an icon's size and texture from reaching other users of the
    // cluster's; on failure DrawIcon returns early.
    if (!m_drawer.Init(clusters.GetCluster("Shaders/Icon.cgfx", true), true))
        return;
    m_textureSampler = m_drawer.FindParameter("TextureSampler");
    m_size = m_drawer.FindParameter("Size");
    m_textureCoordinates = m_drawer.FindParameter("TextureCoordinates");
    // The layout comes first because Fill takes its byte count from it: 8 x 4 = 32 here.
    EffectMeshDrawer::LayOut(m_quad, kIconStrip, sizeof kIconQuad[0], 4, kIconStreams, 1);
    EffectMeshDrawer::Fill(m_quad, kIconQuad);
    PRenderContextLock hold;
    m_drawer.GetSampler().create();
}

EngineScreenIconRenderer::~EngineScreenIconRenderer() { EffectMeshDrawer::ReleaseBuffers(m_quad); }

void EngineScreenIconRenderer::DrawIcon(PTexture2D* texture, const float size[2], const float textureCoordinates[4],
                                        const float translation[3])
{
    // A texture that is missing would bind nothing: the icon is not drawn.
    if (!m_drawer.IsReady() || !texture)
        return;
    m_drawer.SetTexture(m_textureSampler, texture);
    m_drawer.SetParameter(m_size, size);
    m_drawer.SetParameter(m_textureCoordinates, textureCoordinates);
    m_drawer.GetWorldMatrix().m_matrix.setTranslation(
        kvo::Vectormath::Scalar::Aos::Vector3(translation[0], translation[1], translation[2]));
    m_drawer.Draw(m_quad);
}
