/*
 * Passes the room's layer calls on to a fixed set of background layers, which exist from
 * construction, and to one tile renderer, which exists only once InitializeTiles has succeeded.
 * The calls that name a background slot ignore one outside the array.
 */
#include "host/world/rooms/EngineRoomLayers.h"

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/data/RoomRecord.h"

EngineRoomLayers::EngineRoomLayers(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters,
                                   const GMKDataManager& data, SurfaceManager& surfaces, RenderTargetStack* stack)
    : m_renderer(renderer), m_clusters(clusters), m_data(data), m_surfaces(surfaces), m_stack(stack)
{
    for (auto& layer : m_backgrounds)
        layer = std::make_unique<BackgroundLayer>(renderer, clusters, data, stack);
}

// Reaches the background layers only; the tile renderer takes the manager when InitializeTiles
// makes it.
void EngineRoomLayers::SetSpriteManager(SpriteManager* sprites)
{
    m_sprites = sprites;
    for (auto& layer : m_backgrounds)
        layer->SetSpriteManager(sprites);
}

EngineRoomLayers::~EngineRoomLayers()
{
    // The resets fix the order: tiles, then backgrounds from slot 0 up. Left to itself, the array
    // would destroy its last layer first.
    m_tiles.reset();
    for (auto& layer : m_backgrounds)
        layer.reset();
}

void EngineRoomLayers::InitializeTiles(const char* assetScriptName)
{
    if (!m_sprites) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The tile layers need the sprite manager: no tile layer is drawn\n");
        return;
    }
    // On a repeated call the new renderer is built before the assignment destroys the old one.
    m_tiles = std::make_unique<TileLayerRenderer>(m_renderer, m_clusters, m_data, m_surfaces, *m_sprites, m_stack);
    m_tiles->Initialize(assetScriptName);
}

void EngineRoomLayers::InitializeBackground(int32_t layer)
{
    if (layer >= 0 && layer < kBackgroundCount)
        m_backgrounds[size_t(layer)]->Initialize();
}

void EngineRoomLayers::BakeTiles(const RoomRecord* room, int32_t width, int32_t height)
{
    if (m_tiles)
        m_tiles->Bake(room, width, height);
    // The room change sets up only the slots below the room's background count: hide the rest, or the previous
    // room's strips would stay drawn.
    if (!room)
        return;
    // With a count of 3, slots 3 and up are set up; a negative count starts at 0, since it would
    // index outside the array.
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

void EngineRoomLayers::DrawTileLayersInRange(int32_t high, int32_t low)
{
    if (m_tiles)
        m_tiles->DrawLayersInRange(high, low);
}

// Callers must expect -1 while there is no tile renderer.
int32_t EngineRoomLayers::FindLayerSurface(int32_t depth) { return m_tiles ? m_tiles->FindLayerSurface(depth) : -1; }
