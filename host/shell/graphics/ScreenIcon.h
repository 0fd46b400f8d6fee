#pragma once

#include <cstdint>

class ClusterManager;
class SavingIcon;
class ScreenIconRenderer;
namespace Quelm {
class PCluster;
namespace PRendering {
class PTexture2D;
}
namespace PSprite {
class PSpriteAnimationInfo;
class PSubTextureInfo;
} // namespace PSprite
} // namespace Quelm

// A small animated picture drawn in screen space outside the room drawing (the loading splash, the saving
// indicator): the first texture and animation of the cluster "AssetScripts/<name>.qvx", one scaled quad centred at
// a pixel of the internal image, advancing by its own frame rate on every draw of a 60 Hz frame cycle.
// Main thread only.
class ScreenIcon {
public:
    static constexpr float kStartScale = 3.0f;

    ScreenIcon(ClusterManager& clusters, const char* name, float framesPerSecond, bool unloadCluster,
               int32_t internalWidth, int32_t internalHeight);
    ScreenIcon(const ScreenIcon&) = delete;
    ScreenIcon& operator=(const ScreenIcon&) = delete;
    // Unloads the texture cluster when it is held and the unload flag is set.
    ~ScreenIcon();

    // The icon's centre at pixel (x, y) of the internal image, y downwards from the top-left corner.
    void SetPosition(int32_t x, int32_t y);
    void SetScale(float xScale, float yScale);
    // Scale x the first frame's size in pixels; 0 without animation or texture.
    float GetWidth() const;
    float GetHeight() const;

    // Draws the current frame (nothing for an icon without texture or frames), then advances.
    void Draw(ScreenIconRenderer& renderer);
    // Draws a given frame without advancing (an owner that keeps its own frame).
    void DrawFrame(ScreenIconRenderer& renderer, int32_t frame);

    bool IsLoaded() const { return m_texture && m_animation; }
    // The animation's frame count; 0 without one.
    int32_t GetFrameCount() const;
    float GetCurrentFrame() const { return m_currentFrame; }
    const float* GetTranslation() const { return m_translation; }

    // Fills the saving indicator's draw seam with this icon (null empties it); the seam's renderer argument is a
    // ScreenIconRenderer. The indicator's place is where the icon is put.
    static void InstallSavingIconDraw(ScreenIcon* icon);

private:
    const Quelm::PSprite::PSubTextureInfo* frameSubTexture(int32_t frame) const;

    ClusterManager& m_clusters;
    bool m_unloadCluster;
    float m_framesPerSecond;
    float m_currentFrame = 0.0f;
    float m_xScale = kStartScale;
    float m_yScale = kStartScale;
    int32_t m_internalWidth;
    int32_t m_internalHeight;
    Quelm::PCluster* m_cluster = nullptr;
    const Quelm::PSprite::PSpriteAnimationInfo* m_animation = nullptr;
    Quelm::PRendering::PTexture2D* m_texture = nullptr;
    float m_translation[3] = {0.0f, 0.0f, 0.0f};
};
