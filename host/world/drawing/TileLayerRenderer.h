#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/rendering/PMeshSegment.h"
#include "host/shell/graphics/EffectMeshDrawer.h"

class ClusterManager;
class GMKDataManager;
class RenderTargetStack;
class SpriteManager;
class SurfaceManager;
struct RoomRecord;
namespace Quelm {
class PCluster;
}

// A room's tiles, grouped into layers by depth and drawn once per room entry (baked) into one surface of the
// room's size per layer; the draw pass then draws those surfaces between the instances by depth. The tiles come
// from the tile atlas, one frame per background in the order of the backgrounds table. Main thread, except
// Initialize, which may run on the loading thread (it takes the render-context lock where it touches GL).
class TileLayerRenderer {
public:
    // A layer's quads are indexed with 16 bits: four vertices each, so at most this many tiles per layer.
    static constexpr int32_t kMaxLayerTiles = 16383;

    TileLayerRenderer(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, const GMKDataManager& data,
                      SurfaceManager& surfaces, SpriteManager& sprites, RenderTargetStack* stack);
    TileLayerRenderer(const TileLayerRenderer&) = delete;
    TileLayerRenderer& operator=(const TileLayerRenderer&) = delete;
    // Queues every layer surface for removal and lets go of the segments and engine objects.
    ~TileLayerRenderer();

    // Loads the tile cluster (the asset script, "AssetScripts/background.qvx" in the game) and
    // "Shaders/Sprite.cgfx", makes the tile material of its own and binds the tile texture. False without the
    // effect's material or the tile texture (layers are then still made, but stay empty).
    bool Initialize(const char* assetScriptName);
    // The room's layers: the previous ones' surfaces queued for removal, then one layer per distinct tile depth in
    // the order of its first tile, each baked into a surface of width x height. A null room leaves no layers.
    void Bake(const RoomRecord* room, int32_t width, int32_t height);
    // Every layer (in layer order) whose depth d holds low <= d <= high, drawn at the room's origin after the
    // pending sprites. Nothing before a bake.
    void DrawLayersInRange(int32_t high, int32_t low);
    // The surface of the layer at exactly this depth, else of the nearest layer on the depth's side of zero (a
    // depth >= 0 looks among layers above 0, a negative one among layers at or below 0; the first on a tie); -1
    // when that side has no layer.
    int32_t FindLayerSurface(int32_t depth) const;

    // The layer FindLayerSurface picks among these depths: its position, or -1.
    static int32_t FindNearestLayer(const std::vector<int32_t>& layerDepths, int32_t depth);

    const RoomRecord* GetRoom() const { return m_room; }
    const std::vector<int32_t>& GetLayerDepths() const { return m_layerDepths; }
    const std::vector<int32_t>& GetLayerSurfaces() const { return m_layerSurfaces; }
    // The tile indices of each layer's depth, equal depths in tile order.
    const std::multimap<int32_t, int32_t>& GetTilesByDepth() const { return m_tilesByDepth; }
    // The quads baked into each layer (tiles without a background in the atlas, and those past the cap, left out).
    const std::vector<int32_t>& GetLayerQuadCounts() const { return m_layerQuads; }
    Quelm::PCluster* GetTileCluster() const { return m_tileCluster; }
    EffectMeshDrawer& GetDrawer() { return m_drawer; }

private:
    // One layer's baked geometry; kept until the bake after next, since the renderer reads it when it runs.
    struct LayerData {
        std::vector<float> vertices;
        std::vector<uint16_t> indices;
    };

    void releaseSurfaces();

    Quelm::PRendering::PRenderer& m_renderer;
    ClusterManager& m_clusters;
    const GMKDataManager& m_data;
    SurfaceManager& m_surfaces;
    SpriteManager& m_sprites;
    Quelm::PCluster* m_tileCluster = nullptr;
    EffectMeshDrawer m_drawer;
    const Quelm::PRendering::PShaderParameterDefinition* m_invertCowColors = nullptr;
    const RoomRecord* m_room = nullptr;
    std::multimap<int32_t, int32_t> m_tilesByDepth;
    std::vector<int32_t> m_layerDepths;
    // Grown, never shrunk: a segment a recorded draw names stays alive.
    std::vector<std::unique_ptr<Quelm::PGeometry::PMeshSegment>> m_segments;
    std::vector<int32_t> m_layerSurfaces;
    std::vector<int32_t> m_layerQuads;
    std::vector<LayerData> m_layerData;
    std::vector<LayerData> m_previousLayerData;
};
