#pragma once

#include <cstdint>

struct RoomRecord;

// The room's eight background layers and its tile-layer renderer, as the room manager drives them. The engine's
// version (EngineRoomLayers) owns the BackgroundLayer objects and the TileLayerRenderer; tests record the calls.
class RoomLayers {
public:
    static constexpr int32_t kBackgroundCount = 8;

    virtual ~RoomLayers() = default;

    // TileLayerRenderer::Initialize (asset script), then BackgroundLayer::Initialize of layer `layer`.
    virtual void InitializeTiles(const char* assetScriptName) = 0;
    virtual void InitializeBackground(int32_t layer) = 0;
    // TileLayerRenderer::Bake (room or null, width, height).
    virtual void BakeTiles(const RoomRecord* room, int32_t width, int32_t height) = 0;
    // BackgroundLayer::Setup (room or null, slot) of layer `slot`.
    virtual void SetupBackground(const RoomRecord* room, int32_t slot) = 0;
    // BackgroundLayer::Draw and UpdateScroll of the eight layers in order.
    virtual void DrawBackgrounds() = 0;
    virtual void ScrollBackgrounds() = 0;
    // TileLayerRenderer::DrawLayersInRange and FindLayerSurface (-1 when there is no layer to give).
    virtual void DrawTileLayersInRange(int32_t high, int32_t low) = 0;
    virtual int32_t FindLayerSurface(int32_t depth) = 0;
};
