#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "host/shell/graphics/EffectMeshDrawer.h"

class ClusterManager;
class RenderTargetStack;
class SpriteManager;
namespace Quelm::PRendering {
class PRenderTarget;
struct PRenderTargetBinding;
class PTexture2D;
} // namespace Quelm::PRendering

// The GML surfaces: up to 32 off-screen RGBA8 images, each with a render target, named by slot (0..31; -1 is no
// surface). A freed surface waits two frame ends before it goes, and a request of exactly its size in the meantime
// takes it back. Also draws a textured quad of any texture through "Shaders/Surface.cgfx" (the letterboxed game
// image, surfaces on screen). Ids without a surface give 0 (null) from the queries and draw or target nothing.
// Main thread only; construction under the render-context lock.
class SurfaceManager {
public:
    static constexpr int32_t kSlotCount = 32;
    static constexpr int32_t kQuadCount = 128;

    SurfaceManager(Quelm::PRendering::PRenderer& renderer, RenderTargetStack& stack, ClusterManager& clusters);
    SurfaceManager(const SurfaceManager&) = delete;
    SurfaceManager& operator=(const SurfaceManager&) = delete;
    // Every surface goes, with its render target.
    ~SurfaceManager();

    // Flushed before this manager draws or changes target, and the source of the drawing z (-4 without one).
    void SetSpriteManager(SpriteManager* sprites) { m_sprites = sprites; }

    // A surface cleared to transparent black: a pending one of the same size taken back, else the first free slot
    // (after one removal pass when none is free). -1 when no slot can be had, or for a side below 1.
    int32_t CreateSurface(int32_t width, int32_t height);
    // The surface goes at the end of the next frame but one's removal pass; it can be drawn until then.
    void QueueRemoveSurface(int32_t id);
    // At every frame end, after EndFrame: pending surfaces count down, and those at 0 go.
    void ProcessRemovals();
    // At every frame end: the quad counter starts again.
    void EndFrame() { m_quadCounter = 0; }

    bool SurfaceExists(int32_t id) const;
    int32_t GetSurfaceWidth(int32_t id) const;
    int32_t GetSurfaceHeight(int32_t id) const;
    Quelm::PRendering::PTexture2D* GetSurfaceTexture(int32_t id) const;

    // Drawing goes into the surface, world x 0..width and y -height..0 covering it; nothing while a target is set
    // (targets do not nest) or for an id without a surface.
    void SetTarget(int32_t id);
    void ResetTarget();
    int32_t GetCurrentTarget() const { return m_currentTarget; }

    // One textured quad: (x, y) the world position of its top-left corner (GML y already negated), size in
    // pixels, the texture rectangle, and an RGBA tint.
    void DrawSurface(Quelm::PRendering::PTexture2D* texture, float x, float y, float width, float height, float u,
                     float v, float uSize, float vSize, const float colour[4]);
    // The surface at GML (x, y), its natural size, untinted.
    void DrawSurfaceAt(int32_t id, float x, float y);
    void DrawSurfaceScaled(int32_t id, float x, float y, float xScale, float yScale, const float colour[4]);

    // sprite_create_from_surface: a new width x height dynamic sprite (record flag `flag`) holding the surface's
    // top-left overlap with it, read once everything drawn so far has run; the rest of the sprite is transparent.
    // The sprite stays uncopied when a mapping fails. -1 (nothing mapped) for an id without a surface, without
    // a sprite manager or when no dynamic-sprite slot is free.
    int32_t CreateSpriteFromSurface(int32_t id, int32_t width, int32_t height, int32_t flag);
    // screen_save: a new width x height dynamic sprite registered under the name (the sprite it replaces queued
    // for removal) holding the current target's image, a pass begun on it when none is open. -1 (nothing
    // captured) without a sprite manager or a free dynamic-sprite slot.
    int32_t SaveScreen(const char* name, int32_t width, int32_t height);
    // The camera the surface targets are drawn with.
    Quelm::PCameraOrthographic& GetCamera() { return m_camera; }

    // The quad segment the next draw takes (the count of this frame's quads, modulo 128: all hold the same quad).
    int32_t GetQuadCounter() const { return m_quadCounter; }
    EffectMeshDrawer& GetDrawer() { return m_drawer; }

    // Fills the GML surface built-ins' hooks and the runtime's surface hooks with this manager's calls; null
    // clears them (no surface can be made, none exists). The destructor uninstalls its own.
    static void InstallHooks(SurfaceManager* manager);

private:
    struct SurfaceSlot {
        bool free = true;
        int32_t countdown = 0;
        std::unique_ptr<Quelm::PRendering::PTexture2D> texture;
        std::unique_ptr<Quelm::PRendering::PRenderTarget> target;
        std::unique_ptr<Quelm::PRendering::PRenderTargetBinding> binding;
    };

    bool used(int32_t id) const { return id >= 0 && id < kSlotCount && !m_slots[id].free; }
    int32_t findFreeSlot() const;
    void clearSurface(SurfaceSlot& slot);
    void destroySurface(SurfaceSlot& slot);
    // Destroys the retired objects once no pass is open (or at once when forced, at shut-down), after the render
    // thread has run everything recorded.
    void releaseRetired(bool force);
    void flushSprites();

    Quelm::PRendering::PRenderer& m_renderer;
    RenderTargetStack& m_stack;
    ClusterManager& m_clusters;
    SpriteManager* m_sprites = nullptr;
    Quelm::PCameraOrthographic m_camera;
    Quelm::PWorldMatrix m_cameraPlace;
    EffectMeshDrawer m_drawer;
    SurfaceSlot m_slots[kSlotCount];
    using Retired = std::variant<std::unique_ptr<Quelm::PRendering::PRenderTargetBinding>,
                                 std::unique_ptr<Quelm::PRendering::PRenderTarget>,
                                 std::unique_ptr<Quelm::PRendering::PTexture2D>>;
    // Removed surfaces' objects that recorded commands may still name.
    std::vector<Retired> m_retired;
    std::unique_ptr<Quelm::PGeometry::PMeshSegment[]> m_quads;
    int32_t m_quadCounter = 0;
    int32_t m_currentTarget = -1;
    const Quelm::PRendering::PShaderParameterDefinition* m_textureSampler = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_blendColor = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_posSize = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_textureCoordinates = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_depth = nullptr;
};
