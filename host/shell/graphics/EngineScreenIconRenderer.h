#pragma once

#include "host/shell/graphics/EffectMeshDrawer.h"
#include "host/shell/graphics/ScreenIconRenderer.h"

class ClusterManager;

// Screen icons in the game: a material of their own made from the first material of "Shaders/Icon.cgfx", one
// triangle-strip unit quad ("Vertex", 2 floats, corners at +-0.5) scaled by "Size", showing
// "TextureCoordinates" of the texture bound to "TextureSampler" with the icon sampler state, and moved by the
// mesh instance's world translation. Made on the loading thread for the save device's icon: the caller holds the
// render-context lock around construction.
class EngineScreenIconRenderer : public ScreenIconRenderer {
public:
    EngineScreenIconRenderer(Quelm::PRendering::PRenderer& renderer, RenderTargetStack* stack,
                             ClusterManager& clusters);
    ~EngineScreenIconRenderer() override;

    bool IsReady() const { return m_drawer.IsReady(); }

    void DrawIcon(Quelm::PRendering::PTexture2D* texture, const float size[2], const float textureCoordinates[4],
                  const float translation[3]) override;

private:
    EffectMeshDrawer m_drawer;
    Quelm::PGeometry::PMeshSegment m_quad;
    const Quelm::PRendering::PShaderParameterDefinition* m_textureSampler = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_size = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_textureCoordinates = nullptr;
};
