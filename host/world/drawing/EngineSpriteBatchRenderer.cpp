/*
 * Puts sprite batches on screen through the effect mesh drawer. The constructor lays out the
 * segment pool and sets up the material; after that the caller binds a texture and hands over
 * batches, each with the number of the segment to fill. When the effect cannot be set up, the
 * object still exists, but DrawBatch returns at once.
 */
#include "host/world/drawing/EngineSpriteBatchRenderer.h"

#include "engine/gl/PRenderContextLock.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/world/drawing/SpriteVertices.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {
constexpr int32_t kSpriteTriangleList = 2;
const EffectMeshDrawer::Stream kSpriteStreams[] = {{"Vertex", 2, 0}, {"ST", 1, 12}, {"Color", 3, 20}};
} // namespace

EngineSpriteBatchRenderer::EngineSpriteBatchRenderer(PRenderer& renderer, RenderTargetStack* stack,
                                                     ClusterManager& clusters)
    : m_drawer(renderer, stack), m_segments(new PGeometry::PMeshSegment[kSegmentCount])
{
    // Runs before Init can return early, so the destructor finds laid-out segments even when there
    // is no material.
    for (int32_t i = 0; i < kSegmentCount; ++i)
        EffectMeshDrawer::LayOut(m_segments[size_t(i)], kSpriteTriangleList, kSpriteVertexStride, 0, kSpriteStreams, 3);
    if (!m_drawer.Init(clusters.GetCluster("Shaders/Sprite.cgfx", true), false))
        return;
    m_textureSampler = m_drawer.FindParameter("TextureSampler");
    const float noInversion = 0.0f;
    m_drawer.SetParameter(m_drawer.FindParameter("InvertCowColors"), &noInversion);
    // Held until the constructor returns, so the sampler is created under the render-context lock.
    PRenderContextLock hold;
    m_drawer.GetSampler().create();
}

EngineSpriteBatchRenderer::~EngineSpriteBatchRenderer()
{
    for (int32_t i = 0; i < kSegmentCount; ++i)
        EffectMeshDrawer::ReleaseBuffers(m_segments[size_t(i)]);
}

void EngineSpriteBatchRenderer::BindTexture(PTexture2D* texture)
{
    m_drawer.SetTexture(m_textureSampler, texture);
}

void EngineSpriteBatchRenderer::DrawBatch(int32_t segment, const void* vertices, uint32_t vertexCount,
                                          const uint16_t* indices, uint32_t indexCount)
{
    if (!m_drawer.IsReady() || segment < 0 || segment >= kSegmentCount || vertexCount == 0)
        return;
    PGeometry::PMeshSegment& target = m_segments[size_t(segment)];
    // A nonzero result from Upload drops the batch, as the segment may not hold its vertices.
    if (EffectMeshDrawer::Upload(m_drawer.GetRenderer(), target, vertices, vertexCount, indices, indexCount))
        return;
    m_drawer.Draw(target);
}
