/*
 * Passes the room manager's layer calls on to the background slots and the tile renderer it owns.
 * Before SetLayers, or where a layer is null, the calls do nothing and FindLayerSurface gives -1.
 */
#include "host/world/EngineRoomLayers.h"

#include "host/world/BackgroundLayer.h"
#include "host/world/TileLayerRenderer.h"

// Constructor and destructor are defined here because the unique_ptr members need the complete
// layer types, which the header only declares.
EngineRoomLayers::EngineRoomLayers() = default;

EngineRoomLayers::~EngineRoomLayers() = default;

void EngineRoomLayers::SetLayers(std::array<std::unique_ptr<BackgroundLayer>, kBackgroundCount> backgrounds,
                                 std::unique_ptr<TileLayerRenderer> tiles)
{
    // Moving in a new set destroys the layers held before.
    m_backgrounds = std::move(backgrounds);
    m_tiles = std::move(tiles);
}

void EngineRoomLayers::InitializeTiles(const char* assetScriptName)
{
    if (m_tiles)
        m_tiles->Initialize(assetScriptName);
}

void EngineRoomLayers::InitializeBackground(int32_t layer)
{
    // The range is tested while the index is still signed; cast first, -1 would become a huge
    // size_t.
    if (layer >= 0 && layer < kBackgroundCount && m_backgrounds[size_t(layer)])
        m_backgrounds[size_t(layer)]->Initialize();
}

void EngineRoomLayers::BakeTiles(const RoomRecord* room, int32_t width, int32_t height)
{
    if (m_tiles)
        m_tiles->Bake(room, width, height);
}

void EngineRoomLayers::SetupBackground(const RoomRecord* room, int32_t slot)
{
    // The slot picks the layer and is also handed on to it.
    if (slot >= 0 && slot < kBackgroundCount && m_backgrounds[size_t(slot)])
        m_backgrounds[size_t(slot)]->Setup(room, slot);
}

void EngineRoomLayers::DrawBackgrounds()
{
    // Slot order, 0 first.
    for (std::unique_ptr<BackgroundLayer>& layer : m_backgrounds)
        if (layer)
            layer->Draw();
}

void EngineRoomLayers::ScrollBackgrounds()
{
    for (std::unique_ptr<BackgroundLayer>& layer : m_backgrounds)
        if (layer)
            layer->UpdateScroll();
}

void EngineRoomLayers::DrawTileLayersInRange(int32_t high, int32_t low)
{
    if (m_tiles)
        m_tiles->DrawLayersInRange(high, low);
}

int32_t EngineRoomLayers::FindLayerSurface(int32_t depth)
{
    return m_tiles ? m_tiles->FindLayerSurface(depth) : -1;
}
