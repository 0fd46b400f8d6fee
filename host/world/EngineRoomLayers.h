#pragma once

#include <array>
#include <memory>

#include "host/world/BackgroundLayer.h"
#include "host/world/RoomLayers.h"
#include "host/world/TileLayerRenderer.h"

// The room manager's layers in the game: eight BackgroundLayer objects over "Shaders/Background.cgfx" and one
// TileLayerRenderer baking into the surface manager's surfaces. The cluster, surface and sprite managers must
// outlive it (the application deletes the room manager before them). Made on the loading thread; drawn on the
// main thread.
class EngineRoomLayers : public RoomLayers {
public:
    EngineRoomLayers(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, const GMKDataManager& data,
                     SurfaceManager& surfaces, SpriteManager& sprites, RenderTargetStack* stack);

    void InitializeTiles(const char* assetScriptName) override;
    void InitializeBackground(int32_t layer) override;
    // Also hides the slots past the room's background count, which the room change sets up no more: the previous
    // room's strips would otherwise stay drawn.
    void BakeTiles(const RoomRecord* room, int32_t width, int32_t height) override;
    void SetupBackground(const RoomRecord* room, int32_t slot) override;
    void DrawBackgrounds() override;
    void ScrollBackgrounds() override;
    void DrawTileLayersInRange(int32_t high, int32_t low) override;
    int32_t FindLayerSurface(int32_t depth) override;

    BackgroundLayer& GetBackground(int32_t slot) { return *m_backgrounds[size_t(slot)]; }
    TileLayerRenderer& GetTiles() { return m_tiles; }

private:
    std::array<std::unique_ptr<BackgroundLayer>, kBackgroundCount> m_backgrounds;
    TileLayerRenderer m_tiles;
};
