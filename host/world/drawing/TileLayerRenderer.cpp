/*
 * Draws each tile depth of a room once into a surface of its own, then shows those surfaces as
 * single quads. Initialize must come first, as it supplies the atlas and the effect; Bake then
 * groups the tiles by depth, builds their vertices and renders each layer; DrawLayersInRange puts
 * the finished images on screen. The lists of depths, surfaces, quad counts and geometry run in
 * parallel, one entry per layer, so a layer that fails still takes its place in each.
 */
#include "host/world/drawing/TileLayerRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/RoomRecord.h"
#include "host/world/drawing/SpriteBatchItem.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SpriteVertices.h"
#include "host/world/drawing/SurfaceManager.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using Quelm::PSprite::PSubTextureInfo;
using Quelm::PSprite::PTextureAtlasInfo;

namespace {

constexpr int32_t kTriangleList = 2;
// Byte offsets within a 36-byte vertex: three position floats, two texture floats at 12, four
// colour floats at 20.
const EffectMeshDrawer::Stream kTileStreams[] = {{"Vertex", 2, 0}, {"ST", 1, 12}, {"Color", 3, 20}};
// Four vertices of 36 bytes are 144 bytes, or 36 floats.
constexpr uint32_t kFloatsPerQuad = 4 * kSpriteVertexStride / sizeof(float);

} // namespace

TileLayerRenderer::TileLayerRenderer(PRenderer& renderer, ClusterManager& clusters, const GMKDataManager& data,
                                     SurfaceManager& surfaces, SpriteManager& sprites, RenderTargetStack* stack)
    : m_renderer(renderer), m_clusters(clusters), m_data(data), m_surfaces(surfaces), m_sprites(sprites),
      m_drawer(renderer, stack)
{
}

TileLayerRenderer::~TileLayerRenderer()
{
    // The surfaces are handed back through the surface manager, which must therefore still exist.
    releaseSurfaces();
    for (auto& segment : m_segments)
        EffectMeshDrawer::ReleaseBuffers(*segment);
}

bool TileLayerRenderer::Initialize(const char* assetScriptName)
{
    m_tileCluster = m_clusters.GetCluster(assetScriptName, true);
    PCluster* effect = m_clusters.GetCluster("Shaders/Sprite.cgfx", true);
    // The tile material is the layers' own, made in the tile cluster, so the sprite batch's texture and values
    // never touch it.
    if (!m_tileCluster || !m_drawer.Init(effect, true, m_tileCluster))
        return false;
    m_invertCowColors = m_drawer.FindParameter("InvertCowColors");
    // All layers sample the first texture in the tile cluster; without one there is nothing to
    // draw from.
    PClusterIterator<PTexture2D> texture(*m_tileCluster);
    if (texture.isAtEnd())
        return false;
    return m_drawer.SetTexture(m_drawer.FindParameter("TextureSampler"), texture.get());
}

void TileLayerRenderer::releaseSurfaces()
{
    // A layer whose surface could not be made holds -1 here, which QueueRemoveSurface ignores.
    for (int32_t surface : m_layerSurfaces)
        m_surfaces.QueueRemoveSurface(surface);
    m_layerSurfaces.clear();
}

void TileLayerRenderer::Bake(const RoomRecord* room, int32_t width, int32_t height)
{
    m_room = room;
    m_tilesByDepth.clear();
    m_layerDepths.clear();
    m_layerQuads.clear();
    // Queued before the new surfaces are requested, so a bake of the same size takes these back
    // through CreateSurface instead of making new ones.
    releaseSurfaces();
    // The previous bake's geometry may still be read by the renderer; the one before it is done with.
    m_previousLayerData = std::move(m_layerData);
    m_layerData.clear();
    if (!room)
        return;

    const std::vector<RoomTile>& tiles = room->tiles;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int32_t depth = tiles[i].depth;
        // Layers are ordered by the first tile of each depth, not sorted: tile depths 5, 0, 5 give
        // the layers 5, 0.
        if (m_tilesByDepth.find(depth) == m_tilesByDepth.end())
            m_layerDepths.push_back(depth);
        m_tilesByDepth.emplace(depth, int32_t(i));
    }
    // Segments are only added and are reused by later bakes; layer i uses segment i.
    while (m_segments.size() < m_layerDepths.size()) {
        m_segments.push_back(std::make_unique<PGeometry::PMeshSegment>());
        EffectMeshDrawer::LayOut(*m_segments.back(), kTriangleList, kSpriteVertexStride, 0, kTileStreams, 3);
    }

    const PTextureAtlasInfo* atlas = nullptr;
    if (m_tileCluster) {
        PClusterIterator<PTextureAtlasInfo> it(*m_tileCluster);
        atlas = it.isAtEnd() ? nullptr : it.get();
    }
    const PTexture2D* atlasTexture = atlas ? atlas->m_texture : nullptr;
    const float atlasWidth = atlasTexture ? float(atlasTexture->m_width) : 0.0f;
    const float atlasHeight = atlasTexture ? float(atlasTexture->m_height) : 0.0f;
    // When this is false the layers still get their surfaces, which stay transparent.
    const bool canDraw = m_drawer.IsReady() && atlasWidth > 0.0f && atlasHeight > 0.0f;

    m_layerData.resize(m_layerDepths.size());
    for (size_t layer = 0; layer < m_layerDepths.size(); ++layer) {
        const int32_t depth = m_layerDepths[layer];
        const int32_t surface = m_surfaces.CreateSurface(width, height);
        m_layerSurfaces.push_back(surface);
        const auto [first, last] = m_tilesByDepth.equal_range(depth);
        const int32_t count = int32_t(std::distance(first, last));
        if (count > kMaxLayerTiles)
            ttyPrintf(2, "Tile layer %i of room %i holds %i tiles; only the first %i are drawn\n", depth,
                      room->header.index, count, kMaxLayerTiles);

        LayerData& data = m_layerData[layer];
        data.vertices.reserve(size_t(std::min(count, kMaxLayerTiles)) * kFloatsPerQuad);
        int32_t quads = 0;
        int32_t taken = 0;
        // The limit counts tiles looked at, including those skipped below, so there can be fewer
        // quads than tiles taken. The atlas is not null inside the loop, because canDraw needs its
        // width.
        for (auto it = first; it != last && canDraw && taken < kMaxLayerTiles; ++it, ++taken) {
            const RoomTile& tile = tiles[size_t(it->second)];
            const int32_t slot = m_data.GetBackgroundSlot(tile.backgroundIndex);
            const BackgroundRecord* background = m_data.GetBackground(tile.backgroundIndex);
            if (slot == -1 || !background || uint32_t(slot) >= atlas->m_subTextures.getCount())
                continue;
            const PSubTextureInfo& frame = atlas->m_subTextures[uint32_t(slot)];
            SpriteBatchItem item;
            const float tileWidth = float(tile.width), tileHeight = float(tile.height);
            item.originX = tileWidth / 2;
            item.originY = tileHeight / 2;
            // The item is placed by its centre: a 16x16 tile at (32, 64) gets (40, -72), which
            // puts its top edge at y -64.
            item.x = float(tile.x) + tileWidth / 2;
            item.y = -float(tile.y) - tileHeight / 2;
            item.width = tileWidth;
            item.height = tileHeight;
            item.z = DepthToZ(depth);
            // The texture is stored bottom row first: the tile's top edge lies below the frame's top by `top`.
            item.u = float(tile.sourceLeft) / atlasWidth + frame.m_uOrigin;
            item.uSize = float(background->tileWidth) / atlasWidth;
            item.vSize = float(background->tileHeight) / atlasHeight;
            // With a frame origin of 0.5 and size of 0.25, a 16-pixel tile and sourceTop 32 in a
            // 256-pixel atlas, v is 0.75 - (0.0625 + 0.125) = 0.5625, and the tile's top edge is
            // at 0.625.
            item.v = frame.m_vOrigin + frame.m_textureSizeY - (item.vSize + float(tile.sourceTop) / atlasHeight);
            data.vertices.resize(size_t(quads + 1) * kFloatsPerQuad);
            BuildSpriteVertices(&item, 1, &data.vertices[size_t(quads) * kFloatsPerQuad]);
            ++quads;
        }
        m_layerQuads.push_back(quads);
        if (surface < 0 || quads == 0)
            continue;
        // Two triangles make six indices a quad. They are copied so that they live as long as the
        // layer's vertices, through the next bake.
        const uint16_t* shared = m_sprites.GetQuadIndices(quads);
        data.indices.assign(shared, shared + size_t(quads) * 6);

        const float invert = depth > 0 ? 1.0f : 0.0f;
        m_drawer.SetParameter(m_invertCowColors, &invert);
        // Targets do not nest and SetTarget does nothing while one is set, so Bake has to be
        // called with no surface target active.
        m_surfaces.SetTarget(surface);
        m_sprites.Flush();
        PGeometry::PMeshSegment& segment = *m_segments[layer];
        // The pass begins ahead of the uploads it must follow.
        m_drawer.EnsureRenderPass();
        if (EffectMeshDrawer::Upload(m_renderer, segment, data.vertices.data(), uint32_t(quads) * 4,
                                     data.indices.data(), uint32_t(data.indices.size())) == PRESULT_OK)
            m_drawer.Draw(segment);
        // Reached after a failed upload too, so the target never stays set for the next layer.
        m_surfaces.ResetTarget();
    }
}

void TileLayerRenderer::DrawLayersInRange(int32_t high, int32_t low)
{
    if (!m_room)
        return;
    // Both ends of the range are included, and layers are drawn in the order of their first tiles.
    for (size_t layer = 0; layer < m_layerDepths.size(); ++layer) {
        const int32_t depth = m_layerDepths[layer];
        if (depth < low || depth > high)
            continue;
        m_sprites.Flush();
        m_surfaces.DrawSurfaceAt(m_layerSurfaces[layer], 0.0f, 0.0f);
    }
}

// An exact depth wins. Otherwise the closest layer on the same side is taken, where 0 counts with
// the negative layers: depth 5 with layers 0 and 100 picks 100. On a tie the earlier layer stays.
int32_t TileLayerRenderer::FindNearestLayer(const std::vector<int32_t>& layerDepths, int32_t depth)
{
    for (size_t i = 0; i < layerDepths.size(); ++i)
        if (layerDepths[i] == depth)
            return int32_t(i);
    int32_t best = -1;
    int64_t bestDistance = 0;
    for (size_t i = 0; i < layerDepths.size(); ++i) {
        const int32_t layer = layerDepths[i];
        const bool sameSide = depth >= 0 ? layer > 0 : layer <= 0;
        if (!sameSide)
            continue;
        // Taken in 64 bits, as the difference of two 32-bit depths can overflow.
        const int64_t distance = std::llabs(int64_t(layer) - int64_t(depth));
        if (best < 0 || distance < bestDistance) {
            best = int32_t(i);
            bestDistance = distance;
        }
    }
    return best;
}

int32_t TileLayerRenderer::FindLayerSurface(int32_t depth) const
{
    const int32_t layer = FindNearestLayer(m_layerDepths, depth);
    // The result is -1 both when no layer fits and when the chosen layer got no surface.
    return layer < 0 ? -1 : m_layerSurfaces[size_t(layer)];
}
