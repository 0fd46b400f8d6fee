#pragma once

#include <array>
#include <memory>

#include "host/world/RoomLayers.h"

class BackgroundLayer;
class TileLayerRenderer;

// The room's eight background layers and its tile-layer renderer in the game.
class EngineRoomLayers : public RoomLayers {
public:
    // Empty until SetLayers: the room manager is made before the sprite and surface managers the layers need.
    EngineRoomLayers();
    ~EngineRoomLayers() override;

    // The layers, made with the engine; tiles may be null (no surfaces: no tile layers).
    void SetLayers(std::array<std::unique_ptr<BackgroundLayer>, kBackgroundCount> backgrounds,
                   std::unique_ptr<TileLayerRenderer> tiles);

    void InitializeTiles(const char* assetScriptName) override;
    void InitializeBackground(int32_t layer) override;
    void BakeTiles(const RoomRecord* room, int32_t width, int32_t height) override;
    void SetupBackground(const RoomRecord* room, int32_t slot) override;
    void DrawBackgrounds() override;
    void ScrollBackgrounds() override;
    void DrawTileLayersInRange(int32_t high, int32_t low) override;
    int32_t FindLayerSurface(int32_t depth) override;

private:
    std::array<std::unique_ptr<BackgroundLayer>, kBackgroundCount> m_backgrounds;
    std::unique_ptr<TileLayerRenderer> m_tiles;
};
