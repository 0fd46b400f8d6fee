#pragma once

#include <cstdint>
#include <string>

class ClusterManager;
class ScreenIconRenderer;
namespace Quelm {
class PCluster;
namespace PRendering {
class PTexture2D;
}
} // namespace Quelm

// The splash picture: the first texture of the cluster "<path>.png", drawn as one quad anchored at a pixel of the
// internal image (its top-left corner) and as large as fits in the internal image with its aspect ratio kept. It
// draws through the screen icons' renderer ("Shaders/Icon.cgfx"). Without its cluster it stays empty and draws
// nothing. Main thread only.
class SplashImage {
public:
    // clusters may be null (nothing is loaded).
    SplashImage(ClusterManager* clusters, const std::string& path, int32_t internalWidth, int32_t internalHeight);
    SplashImage(const SplashImage&) = delete;
    SplashImage& operator=(const SplashImage&) = delete;
    // Gives the texture's cluster back to the cluster manager.
    ~SplashImage();

    // The image's top-left corner at pixel (x, y) of the internal image, y downwards.
    void SetPosition(int32_t x, int32_t y);
    void Draw(ScreenIconRenderer& renderer) const;

    // The drawn size of a texture of tw x th in an internal image of iw x ih: the full width, unless that would
    // be taller than the image; then the full height.
    static void ComputeDrawnSize(uint32_t textureWidth, uint32_t textureHeight, int32_t internalWidth,
                                 int32_t internalHeight, float& width, float& height);

    bool IsLoaded() const { return m_texture != nullptr; }
    Quelm::PRendering::PTexture2D* GetTexture() const { return m_texture; }

private:
    ClusterManager* m_clusters;
    int32_t m_internalWidth;
    int32_t m_internalHeight;
    Quelm::PCluster* m_textureCluster = nullptr;
    Quelm::PRendering::PTexture2D* m_texture = nullptr;
    // The top-left corner in screen-camera units.
    float m_corner[3] = {0.0f, 0.0f, 0.0f};
};
