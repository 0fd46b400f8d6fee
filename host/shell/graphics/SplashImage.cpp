/*
 * Loads a picture from its cluster and draws it whole, scaled to fit the internal image. The
 * position is stored as a top-left corner with the origin at the image's centre and y upwards;
 * Draw computes the size anew each time and shifts from that corner to the quad's centre, which
 * the renderer expects.
 */
#include "host/shell/graphics/SplashImage.h"

#include "engine/core/cluster/PClusterIterator.h"
#include "engine/rendering/PTexture2D.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/ScreenIconRenderer.h"

using namespace Quelm;
using namespace Quelm::PRendering;

SplashImage::SplashImage(ClusterManager* clusters, const std::string& path, int32_t internalWidth,
                         int32_t internalHeight)
    : m_clusters(clusters), m_internalWidth(internalWidth), m_internalHeight(internalHeight)
{
    // Comes before the early returns, so the corner is set even when nothing loads.
    SetPosition(0, 0);
    if (!m_clusters)
        return;
    const std::string name = path + ".png";
    m_textureCluster = m_clusters->GetCluster(name.c_str(), true);
    if (!m_textureCluster)
        return;
    PClusterIterator<PTexture2D> texture(*m_textureCluster);
    m_texture = texture.isAtEnd() ? nullptr : texture.get();
}

SplashImage::~SplashImage()
{
    if (m_textureCluster && m_clusters)
        m_clusters->UnloadCluster(m_textureCluster);
}

void SplashImage::SetPosition(int32_t x, int32_t y)
{
    m_corner[0] = float(x) - float(m_internalWidth) * 0.5f;
    m_corner[1] = float(m_internalHeight) * 0.5f - float(y);
    m_corner[2] = 0.0f;
}

void SplashImage::ComputeDrawnSize(uint32_t textureWidth, uint32_t textureHeight, int32_t internalWidth,
                                   int32_t internalHeight, float& width, float& height)
{
    const float iw = float(internalWidth);
    const float ih = float(internalHeight);
    width = iw;
    // Full width first: 1920 x 1080 in 1280 x 720 gives 1080 / 1.5 = 720, which fits.
    height = float(textureHeight) / (float(textureWidth) / iw);
    if (ih < height) {
        // Shrinks the width by the same ratio as the height: a 512 x 512 texture first gets 1280 x
        // 1280, then 1280 / (1280 / 720) = 720 for both.
        width = width / (height / ih);
        height = ih;
    }
}

void SplashImage::Draw(ScreenIconRenderer& renderer) const
{
    // ComputeDrawnSize divides by the texture's width, so empty textures must stop here.
    if (!m_texture || m_texture->m_width == 0 || m_texture->m_height == 0)
        return;
    float size[2];
    ComputeDrawnSize(m_texture->m_width, m_texture->m_height, m_internalWidth, m_internalHeight, size[0], size[1]);
    static const float kWholeTexture[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // Our icon effect centres its quad on the translation; the image hangs from its top-left corner.
    const float centre[3] = {m_corner[0] + size[0] * 0.5f, m_corner[1] - size[1] * 0.5f, m_corner[2]};
    renderer.DrawIcon(m_texture, size, kWholeTexture, centre);
}
