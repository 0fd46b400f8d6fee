#include "host/world/EngineRoomLayers.h"

#include "host/shell/RoomRecord.h"
#include "host/world/SpriteManager.h"

EngineRoomLayers::EngineRoomLayers(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters,
                                   const GMKDataManager& data, SurfaceManager& surfaces, SpriteManager& sprites,
                                   RenderTargetStack* stack)
    : m_tiles(renderer, clusters, data, surfaces, sprites, stack)
{
    for (auto& layer : m_backgrounds) {
        layer = std::make_unique<BackgroundLayer>(renderer, clusters, data, stack);
        layer->SetSpriteManager(&sprites);
    }
}

void EngineRoomLayers::InitializeTiles(const char* assetScriptName) { m_tiles.Initialize(assetScriptName); }

void EngineRoomLayers::InitializeBackground(int32_t layer)
{
    if (layer >= 0 && layer < kBackgroundCount)
        m_backgrounds[size_t(layer)]->Initialize();
}

void EngineRoomLayers::BakeTiles(const RoomRecord* room, int32_t width, int32_t height)
{
    m_tiles.Bake(room, width, height);
    if (!room)
        return;
    for (int32_t slot = room->backgroundCount < 0 ? 0 : room->backgroundCount; slot < kBackgroundCount; ++slot)
        m_backgrounds[size_t(slot)]->Setup(room, slot);
}

void EngineRoomLayers::SetupBackground(const RoomRecord* room, int32_t slot)
{
    if (slot >= 0 && slot < kBackgroundCount)
        m_backgrounds[size_t(slot)]->Setup(room, slot);
}

void EngineRoomLayers::DrawBackgrounds()
{
    for (auto& layer : m_backgrounds)
        layer->Draw();
}

void EngineRoomLayers::ScrollBackgrounds()
{
    for (auto& layer : m_backgrounds)
        layer->UpdateScroll();
}

void EngineRoomLayers::DrawTileLayersInRange(int32_t high, int32_t low) { m_tiles.DrawLayersInRange(high, low); }

int32_t EngineRoomLayers::FindLayerSurface(int32_t depth) { return m_tiles.FindLayerSurface(depth); }
