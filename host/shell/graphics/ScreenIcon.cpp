/*
 * Loads an animated icon from a cluster and turns one of its frames into a quad for a
 * ScreenIconRenderer. A frame number leads through the animation to a sub-texture of the atlas,
 * whose rectangle gives both the drawn size and the texture coordinates. Draw runs on the icon's
 * own frame counter; as the saving indicator's picture the icon instead takes frame and place from
 * SavingIcon, through a static function that finds it in g_savingIcon.
 */
#include "host/shell/graphics/ScreenIcon.h"

#include <cmath>
#include <string>

#include "engine/core/cluster/PClusterIterator.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/SavingIcon.h"
#include "host/shell/graphics/ScreenIconRenderer.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PSprite;

namespace {
// The draw seam is a plain function pointer and cannot carry an icon, so the one it draws is kept
// here, not owned.
ScreenIcon* g_savingIcon = nullptr;
}

ScreenIcon::ScreenIcon(ClusterManager& clusters, const char* name, float framesPerSecond, bool unloadCluster,
                       int32_t internalWidth, int32_t internalHeight)
    : m_clusters(clusters), m_unloadCluster(unloadCluster), m_framesPerSecond(framesPerSecond),
      m_internalWidth(internalWidth), m_internalHeight(internalHeight)
{
    const std::string clusterName = std::string("AssetScripts/") + name + ".qvx";
    m_cluster = m_clusters.GetCluster(clusterName.c_str(), true);
    // Texture and animation stay null from here, so the sizes are 0 and DrawFrame draws nothing.
    if (!m_cluster)
        return;
    PClusterIterator<PTexture2D> texture(*m_cluster);
    m_texture = texture.isAtEnd() ? nullptr : texture.get();
    PClusterIterator<PSpriteAnimationInfo> animation(*m_cluster);
    m_animation = animation.isAtEnd() ? nullptr : animation.get();
    SetPosition(0, 0);
}

ScreenIcon::~ScreenIcon()
{
    // The seam must not outlive its icon; when another icon is installed, it is left alone.
    if (g_savingIcon == this)
        InstallSavingIconDraw(nullptr);
    if (m_cluster && m_unloadCluster)
        m_clusters.UnloadCluster(m_cluster);
}

void ScreenIcon::SetPosition(int32_t x, int32_t y)
{
    // Moves the origin to the image's centre and turns y upwards: in 1280 x 720, pixel (0, 0)
    // becomes (-640, 360).
    m_translation[0] = float(x) - float(m_internalWidth) / 2.0f;
    m_translation[1] = float(m_internalHeight) / 2.0f - float(y);
    m_translation[2] = 0.0f;
}

void ScreenIcon::SetScale(float xScale, float yScale)
{
    m_xScale = xScale;
    m_yScale = yScale;
}

const PSubTextureInfo* ScreenIcon::frameSubTexture(int32_t frame) const
{
    // The frame is checked against the animation here, and the id found there against the atlas
    // below; null if either is out of range.
    if (!m_texture || !m_animation || !m_animation->m_textureAtlasInfo || frame < 0 ||
        uint32_t(frame) >= m_animation->getSubTextureCount())
        return nullptr;
    const PTextureAtlasInfo& atlas = *m_animation->m_textureAtlasInfo;
    const uint32_t id = m_animation->m_subTextureIDs[uint32_t(frame)];
    return id < atlas.m_subTextures.getCount() ? &atlas.m_subTextures[id] : nullptr;
}

float ScreenIcon::GetWidth() const
{
    const PSubTextureInfo* first = frameSubTexture(0);
    // At scale 3, a frame covering 0.25 of a 256 pixel wide texture gives 3 x 0.25 x 256 = 192.
    return first ? m_xScale * first->m_textureSizeX * float(m_texture->m_width) : 0.0f;
}

float ScreenIcon::GetHeight() const
{
    const PSubTextureInfo* first = frameSubTexture(0);
    return first ? m_yScale * first->m_textureSizeY * float(m_texture->m_height) : 0.0f;
}

void ScreenIcon::DrawFrame(ScreenIconRenderer& renderer, int32_t frame)
{
    const PSubTextureInfo* sub = frameSubTexture(frame);
    if (!sub)
        return;
    const float size[2] = {m_xScale * sub->m_textureSizeX * float(m_texture->m_width),
                           m_yScale * sub->m_textureSizeY * float(m_texture->m_height)};
    const float coordinates[4] = {sub->m_uOrigin, sub->m_vOrigin, sub->m_textureSizeX, sub->m_textureSizeY};
    renderer.DrawIcon(m_texture, size, coordinates, m_translation);
}

void ScreenIcon::Draw(ScreenIconRenderer& renderer)
{
    DrawFrame(renderer, int32_t(std::trunc(m_currentFrame)));
    const uint32_t frameCount = m_animation ? m_animation->getSubTextureCount() : 0;
    // At 10 frames per second each draw adds 1 / (60 / 10), a sixth of a frame.
    m_currentFrame += 1.0f / (60.0f / m_framesPerSecond);
    // Keeping the fraction holds the pace steady across the wrap: with 8 frames, 8.1 becomes 0.1.
    if (std::trunc(m_currentFrame) >= float(frameCount))
        m_currentFrame -= std::trunc(m_currentFrame);
}

void ScreenIcon::InstallSavingIconDraw(ScreenIcon* icon)
{
    g_savingIcon = icon;
    if (!icon) {
        SavingIcon::SetDrawFunction(nullptr);
        return;
    }
    SavingIcon::SetDrawFunction([](const SavingIcon& saving, void* renderer) {
        if (!g_savingIcon || !renderer)
            return;
        // DrawFrame leaves m_currentFrame alone, since SavingIcon advances its own frame.
        g_savingIcon->SetPosition(saving.GetX(), saving.GetY());
        g_savingIcon->DrawFrame(*static_cast<ScreenIconRenderer*>(renderer), saving.GetFrame());
    });
}

int32_t ScreenIcon::GetFrameCount() const { return m_animation ? int32_t(m_animation->getSubTextureCount()) : 0; }
