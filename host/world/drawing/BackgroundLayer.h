#pragma once

#include <cstdint>

#include "engine/rendering/PMeshSegment.h"
#include "host/shell/graphics/EffectMeshDrawer.h"

class ClusterManager;
class GMKDataManager;
class RenderTargetStack;
class SpriteManager;
struct RoomBackground;
struct RoomRecord;
namespace Quelm {
class PCluster;
namespace PRendering {
class PRenderer;
class PShaderParameterDefinition;
class PTexture2D;
} // namespace PRendering
} // namespace Quelm

// One of a room's eight background slots: a horizontally repeating strip of a background's texture across the
// top of the room, drawn before the instances of each view and scrolled sideways by itself. Its texture cluster
// is "<background name>.png"; layers that show the same background share that cluster, which goes once no layer
// holds it. Main thread, except Initialize, which may run on the loading thread (it takes the render-context lock
// where it touches GL).
class BackgroundLayer {
public:
    // The strip's vertices: position x, y and texture u, v.
    static constexpr uint32_t kVertexStride = 16;

    BackgroundLayer(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, const GMKDataManager& data,
                    RenderTargetStack* stack);
    BackgroundLayer(const BackgroundLayer&) = delete;
    BackgroundLayer& operator=(const BackgroundLayer&) = delete;
    // Lets go of the texture cluster and the engine objects.
    ~BackgroundLayer();

    // Flushed before the layer draws, so that pending sprites stay under it in drawing order; may be null.
    void SetSpriteManager(SpriteManager* sprites) { m_sprites = sprites; }

    // Loads "Shaders/Background.cgfx" and makes the layer's own material of it and the strip's segment. False
    // (and nothing drawn later) without the effect's material.
    bool Initialize();
    // The slot's background of the room: hidden without a room, for a slot at or past the room's background
    // count, for an invisible slot or one without a background; shown only for a strip that repeats across and
    // neither down nor stretched (other backgrounds are loaded but not drawn).
    void Setup(const RoomRecord* room, int32_t slot);
    // Draws the strip with its scroll offset when shown.
    void Draw();
    // Once per frame: moves the offset by the slot's scroll speed in texels, wrapping past -1 and 1.
    void UpdateScroll();

    bool IsShown() const { return m_shown; }
    const RoomBackground* GetBackground() const { return m_background; }
    Quelm::PRendering::PTexture2D* GetTexture() const { return m_texture; }
    Quelm::PCluster* GetTextureCluster() const { return m_textureCluster; }
    float GetUOffset() const { return m_uOffset; }
    float GetVOffset() const { return m_vOffset; }
    // The strip as Setup laid it out (4 vertices, x y u v each); all zero before the first shown Setup.
    const float (&GetVertices() const)[4][4] { return m_vertices; }
    EffectMeshDrawer& GetDrawer() { return m_drawer; }

private:
    void releaseTextureCluster();

    ClusterManager& m_clusters;
    const GMKDataManager& m_data;
    SpriteManager* m_sprites = nullptr;
    bool m_shown = false;
    Quelm::PCluster* m_textureCluster = nullptr;
    EffectMeshDrawer m_drawer;
    Quelm::PGeometry::PMeshSegment m_segment;
    const RoomBackground* m_background = nullptr;
    float m_uOffset = 0.0f;
    float m_vOffset = 0.0f;
    Quelm::PRendering::PTexture2D* m_texture = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_textureSampler = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_uvOffset = nullptr;
    float m_vertices[4][4] = {};
};
