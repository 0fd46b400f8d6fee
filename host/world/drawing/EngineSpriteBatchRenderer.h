#pragma once

#include <memory>

#include "host/shell/graphics/EffectMeshDrawer.h"
#include "host/world/drawing/SpriteBatchRenderer.h"

class ClusterManager;

// The sprite batch's renderer in the game: the first material of "Shaders/Sprite.cgfx" (shared with the cluster),
// "TextureSampler" bound with the sprite sampler state, and a pool of 4096 triangle-list segments (36-byte
// vertices: "Vertex", "ST", "Color"; 16-bit indices) of which each batch takes the one it is given. Made on the
// loading thread: the caller holds the render-context lock around construction.
class EngineSpriteBatchRenderer : public SpriteBatchRenderer {
public:
    static constexpr int32_t kSegmentCount = 4096;

    EngineSpriteBatchRenderer(Quelm::PRendering::PRenderer& renderer, RenderTargetStack* stack,
                              ClusterManager& clusters);
    // Releases the segments' GL buffers.
    ~EngineSpriteBatchRenderer() override;

    // False without the effect's material: nothing is drawn then.
    bool IsReady() const { return m_drawer.IsReady(); }

    void BindTexture(Quelm::PRendering::PTexture2D* texture) override;
    void DrawBatch(int32_t segment, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                   uint32_t indexCount) override;

    EffectMeshDrawer& GetDrawer() { return m_drawer; }

private:
    EffectMeshDrawer m_drawer;
    std::unique_ptr<Quelm::PGeometry::PMeshSegment[]> m_segments;
    const Quelm::PRendering::PShaderParameterDefinition* m_textureSampler = nullptr;
};
