#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PRenderer.h"
#include "tests/support/DrawLog.h"

class ClusterManager;
class EngineShapeRenderer;
class EngineSpriteBatchRenderer;
class EngineStackRenderer;
class EngineTextRenderer;
class RenderTargetStack;
namespace Quelm {
class PCameraOrthographic;
}
namespace Quelm::PRendering {
class PRenderTarget;
class PTexture2D;
} // namespace Quelm::PRendering

namespace kit {

class FixtureWorld;

// A headless world's frames drawn for real, for gl tests: the engine's renderer on the GL context the test opened
// (its render thread running), the game image the frame draws into at the program's internal size, and the
// engine's sprite, shape, text and stack renderers, which the draw log passes every call on to. The world's
// surfaces draw through the same renderer; the views place the kit's view camera as the program's place its game
// camera.
class KitScreen {
public:
    static constexpr uint32_t kImageWidth = 1200;
    static constexpr uint32_t kImageHeight = 675;

    // The renderer and the image (under the render-context lock).
    KitScreen();
    // What was recorded is run first; then the engine's renderers, the renderer and the image go.
    ~KitScreen();
    KitScreen(const KitScreen&) = delete;
    KitScreen& operator=(const KitScreen&) = delete;

    // The effect clusters the engine's renderers and the surfaces read, as archive entries from the built effects
    // in `effectsDir`.
    static void AddEffects(FixtureWorld& fixture, const std::string& effectsDir);
    // Once the world's archive is open: the sprite, shape and text renderers over its clusters, each making sure
    // of a pass on `stack` before it draws.
    void MakeRenderers(ClusterManager& clusters, RenderTargetStack& stack);
    // The renderers the draw log passes its calls on to.
    DrawLog::Onward GetOnward();
    // The frame's camera set up as the application sets up its game camera for the internal size.
    static void PrepareCamera(Quelm::PCameraOrthographic& camera);

    // The frame's pass type, as the application sets it on its renderer.
    void SetPassType(const char* name);
    // Everything recorded handed to the render thread and waited for: at each frame's end and before a read.
    void Finish();

    Quelm::PRendering::PRenderer& Renderer() { return *m_renderer; }
    const Quelm::PRendering::PRenderTargetBinding* GetImageBinding() const { return m_binding.get(); }
    // The image as the last finished frame left it.
    Quelm::PRendering::PTexture2D& Image() { return *m_image; }

private:
    Quelm::PRendering::PRenderContext m_context;
    std::unique_ptr<uint8_t[]> m_storage;
    std::unique_ptr<Quelm::PRendering::PRenderer> m_renderer;
    std::unique_ptr<EngineStackRenderer> m_stackRenderer;
    std::unique_ptr<Quelm::PRendering::PTexture2D> m_image;
    std::unique_ptr<Quelm::PRendering::PRenderTarget> m_target;
    std::unique_ptr<Quelm::PRendering::PRenderTargetBinding> m_binding;
    std::unique_ptr<EngineSpriteBatchRenderer> m_sprites;
    std::unique_ptr<EngineShapeRenderer> m_shapes;
    std::unique_ptr<EngineTextRenderer> m_text;
};

} // namespace kit
