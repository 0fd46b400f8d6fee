#pragma once

#include <array>
#include <memory>

#include "host/world/drawing/BackgroundLayer.h"
#include "host/world/rooms/RoomLayers.h"
#include "host/world/drawing/TileLayerRenderer.h"

class ClusterManager;
class GMKDataManager;
class RenderTargetStack;
class SpriteManager;
class SurfaceManager;

namespace Quelm::PRendering {
class PRenderer;
}

// The room manager's layers in the running game: the eight BackgroundLayer objects and the TileLayerRenderer.
// The loading sequence makes the room manager before the sprite manager, so the tile renderer, which needs it, is
// made by InitializeTiles once SetSpriteManager has named it; until then the tile calls do nothing. Destroyed with
// the room manager, before the surface manager: the tile renderer first, then the background layers.
class EngineRoomLayers : public RoomLayers {
public:
    EngineRoomLayers(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, const GMKDataManager& data,
                     SurfaceManager& surfaces, RenderTargetStack* stack);
    ~EngineRoomLayers() override;

    // Before InitializeTiles: the sprite manager the layers flush before they draw.
    void SetSpriteManager(SpriteManager* sprites);

    void InitializeTiles(const char* assetScriptName) override;
    void InitializeBackground(int32_t layer) override;
    void BakeTiles(const RoomRecord* room, int32_t width, int32_t height) override;
    void SetupBackground(const RoomRecord* room, int32_t slot) override;
    void DrawBackgrounds() override;
    void ScrollBackgrounds() override;
    void DrawTileLayersInRange(int32_t high, int32_t low) override;
    int32_t FindLayerSurface(int32_t depth) override;

    // Null before InitializeTiles.
    TileLayerRenderer* GetTiles() { return m_tiles.get(); }
    BackgroundLayer& GetBackground(int32_t layer) { return *m_backgrounds[size_t(layer)]; }

private:
    Quelm::PRendering::PRenderer& m_renderer;
    ClusterManager& m_clusters;
    const GMKDataManager& m_data;
    SurfaceManager& m_surfaces;
    RenderTargetStack* m_stack;
    SpriteManager* m_sprites = nullptr;
    std::array<std::unique_ptr<BackgroundLayer>, kBackgroundCount> m_backgrounds;
    std::unique_ptr<TileLayerRenderer> m_tiles;
};
