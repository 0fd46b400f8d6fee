#pragma once

#include <array>
#include <memory>

#include "host/world/BackgroundLayer.h"
#include "host/world/RoomLayers.h"
#include "host/world/TileLayerRenderer.h"

class ClusterManager;
class GMKDataManager;
class RenderTargetStack;
class SpriteManager;
class SurfaceManager;

namespace Quelm::PRendering {
class PRenderer;
}

// The room manager's layers in the running game: the eight BackgroundLayer objects and the TileLayerRenderer.
// Destroyed with the room manager: the tile renderer first, then the background layers.
class EngineRoomLayers : public RoomLayers {
public:
    EngineRoomLayers(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, const GMKDataManager& data,
                     SurfaceManager& surfaces, SpriteManager& sprites, RenderTargetStack* stack);
    ~EngineRoomLayers() override;

    void InitializeTiles(const char* assetScriptName) override;
    void InitializeBackground(int32_t layer) override;
    void BakeTiles(const RoomRecord* room, int32_t width, int32_t height) override;
    void SetupBackground(const RoomRecord* room, int32_t slot) override;
    void DrawBackgrounds() override;
    void ScrollBackgrounds() override;
    void DrawTileLayersInRange(int32_t high, int32_t low) override;
    int32_t FindLayerSurface(int32_t depth) override;

    TileLayerRenderer& GetTiles() { return *m_tiles; }
    BackgroundLayer& GetBackground(int32_t layer) { return *m_backgrounds[size_t(layer)]; }

private:
    std::array<std::unique_ptr<BackgroundLayer>, kBackgroundCount> m_backgrounds;
    std::unique_ptr<TileLayerRenderer> m_tiles;
};
