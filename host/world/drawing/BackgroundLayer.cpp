#include "host/world/drawing/BackgroundLayer.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "engine/core/cluster/PClusterIterator.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PTexture2D.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/RoomRecord.h"
#include "host/world/drawing/SpriteManager.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

constexpr int32_t kTriangleStrip = 3;
const EffectMeshDrawer::Stream kStripStreams[] = {{"Vertex", 1, 0}, {"ST", 1, 8}};

// The cluster manager counts no references: layers showing the same background share its cluster, and it goes
// only when the last of them lets go (unloading it under another layer would leave that one's texture dangling).
std::map<PCluster*, int32_t>& heldClusters()
{
    static std::map<PCluster*, int32_t> held;
    return held;
}

} // namespace

BackgroundLayer::BackgroundLayer(PRenderer& renderer, ClusterManager& clusters, const GMKDataManager& data,
                                 RenderTargetStack* stack)
    : m_clusters(clusters), m_data(data), m_drawer(renderer, stack)
{
    // The strip repeats across (S) and is clamped down (T, R); nearest texels, the base level only.
    PSamplerState& sampler = m_drawer.GetSampler();
    sampler.m_minFilter = PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    sampler.m_magFilter = PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    sampler.m_wrapS = PSamplerState::PSAMPLERSTATE_WRAP_REPEAT;
    sampler.m_wrapT = PSamplerState::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE;
    sampler.m_wrapR = PSamplerState::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE;
    sampler.m_maxLevel = 0;
}

BackgroundLayer::~BackgroundLayer()
{
    releaseTextureCluster();
    EffectMeshDrawer::ReleaseBuffers(m_segment);
}

bool BackgroundLayer::Initialize()
{
    EffectMeshDrawer::LayOut(m_segment, kTriangleStrip, kVertexStride, 4, kStripStreams, 2);
    if (!m_drawer.Init(m_clusters.GetCluster("Shaders/Background.cgfx", true), true))
        return false;
    m_textureSampler = m_drawer.FindParameter("TextureSampler");
    m_uvOffset = m_drawer.FindParameter("UVOffset");
    return true;
}

void BackgroundLayer::releaseTextureCluster()
{
    m_texture = nullptr;
    if (!m_textureCluster)
        return;
    auto held = heldClusters().find(m_textureCluster);
    if (held == heldClusters().end() || --held->second <= 0) {
        if (held != heldClusters().end())
            heldClusters().erase(held);
        m_clusters.UnloadCluster(m_textureCluster);
    }
    m_textureCluster = nullptr;
}

void BackgroundLayer::Setup(const RoomRecord* room, int32_t slot)
{
    releaseTextureCluster();
    m_shown = false;
    m_background = nullptr;
    if (!room || slot < 0 || slot >= RoomRecord::kMaxBackgrounds) {
        m_uOffset = m_vOffset = 0.0f;
        return;
    }
    // A slot past the room's count is no background of it (the record's tail holds nothing meaningful).
    if (slot >= room->backgroundCount) {
        m_uOffset = m_vOffset = 0.0f;
        return;
    }
    m_background = &room->backgrounds[slot];
    if (m_background->visible == 0 || m_background->backgroundIndex == -1)
        return;
    const BackgroundRecord* record = m_data.GetBackground(m_background->backgroundIndex);
    if (!record)
        return;
    char name[sizeof record->name + 8];
    std::snprintf(name, sizeof name, "%.*s.png", int(sizeof record->name), record->name);
    PCluster* cluster = m_clusters.GetCluster(name, true);
    if (!cluster)
        return;
    m_textureCluster = cluster;
    ++heldClusters()[cluster];
    PClusterIterator<PTexture2D> texture(*cluster);
    m_texture = texture.isAtEnd() ? nullptr : texture.get();
    if (!m_texture || m_texture->m_width == 0 || m_texture->m_height == 0) {
        m_texture = nullptr; // nothing to draw or scroll by
        return;
    }
    // Only a strip repeating across and not down nor stretched is drawn; other backgrounds stay loaded, unseen.
    m_shown = m_background->stretched == 0 && m_background->tiledHorizontally != 0 &&
              m_background->tiledVertically == 0;
    m_drawer.SetTexture(m_textureSampler, m_texture);

    const float roomWidth = float(room->header.width);
    const float w = float(m_texture->m_width), h = float(m_texture->m_height);
    const float repeats = roomWidth / w;
    const float strip[4][4] = {{0, -h, 0, 0}, {0, 0, 0, 1}, {roomWidth, -h, repeats, 0}, {roomWidth, 0, repeats, 1}};
    std::memcpy(m_vertices, strip, sizeof strip);
    EffectMeshDrawer::Fill(m_segment, m_vertices);
}

void BackgroundLayer::Draw()
{
    if (!m_shown || !m_drawer.IsReady())
        return;
    if (m_sprites)
        m_sprites->Flush();
    if (m_uvOffset) {
        const float offset[2] = {m_uOffset, m_vOffset};
        m_drawer.SetParameter(m_uvOffset, offset);
    }
    m_drawer.Draw(m_segment);
}

void BackgroundLayer::UpdateScroll()
{
    // Without a texture there is no texel width to scroll by.
    if (!m_background || !m_texture || m_background->scrollSpeed == 0)
        return;
    m_uOffset -= (1.0f / float(m_texture->m_width)) * float(m_background->scrollSpeed);
    if (m_uOffset > 1.0f)
        m_uOffset -= 1.0f;
    else if (m_uOffset < -1.0f)
        m_uOffset += 1.0f;
}
