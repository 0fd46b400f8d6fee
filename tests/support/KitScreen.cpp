/*
 * Builds a real renderer with a fixed-size image to draw into, and lends its sprite, shape, text
 * and stack renderers to the draw log. The constructor makes the renderer and the image; the other
 * renderers wait for MakeRenderers, because they need clusters from an opened archive, which
 * AddEffects must have filled before. Drawing is recorded and run on a render thread, so Finish
 * has to come before the image is read or anything in use is destroyed.
 */
#include "tests/support/KitScreen.h"

#include <fstream>
#include <iterator>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PTexture2D.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/world/drawing/EngineShapeRenderer.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/fonts/EngineTextRenderer.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/support/FixtureWorld.h"

namespace kit {

using Quelm::PRendering::PRenderContextLock;

KitScreen::KitScreen()
{
    using namespace Quelm::PRendering;
    // The renderer works in this block, which must outlive it. The header declares the block
    // before the renderer, so it is freed after it.
    m_storage.reset(new uint8_t[PRenderer::kStorageSize]);
    m_renderer = std::make_unique<PRenderer>(&m_context);
    m_renderer->initialize(m_storage.get());
    m_stackRenderer = std::make_unique<EngineStackRenderer>(*m_renderer);
    PRenderContextLock hold;
    // One level, as the application's image: drawn once per frame at its own size.
    m_image = std::make_unique<PTexture2D>();
    // Mipmaps are turned off before the size is set, and the level count is brought up to date
    // after both.
    m_image->m_textureFlags &= ~PTexture2D::kGenerateMipmaps;
    m_image->setDimensions(kImageWidth, kImageHeight, textureFormat("RGBA8"), 0);
    m_image->updateMipLevelCount();
    m_target = std::make_unique<PRenderTarget>(m_image.get());
    m_binding = std::make_unique<PRenderTargetBinding>(m_target.get(), 0);
}

KitScreen::~KitScreen()
{
    // The device remembers the last target it drew into: the back buffer from here on.
    m_renderer->setColorTarget(nullptr, 0);
    // Recorded commands may still use the renderers below, so they run before those go.
    Finish();
    m_text.reset();
    m_shapes.reset();
    m_sprites.reset();
    // Runs whatever the renderers' destruction recorded, while the renderer can still take it.
    Finish();
    m_renderer->finish();
    PRenderContextLock hold;
    // Taken down from the outside in: the binding points to the target, and the target to the
    // image.
    m_binding.reset();
    m_target.reset();
    m_image->destroyTexture();
    m_image.reset();
}

void KitScreen::AddEffects(FixtureWorld& fixture, const std::string& effectsDir)
{
    for (const char* effect : {"Sprite", "Surface", "Quad", "Circle", "Font", "IconFont"}) {
        // The archive name has a prefix and a suffix that lookups leave out:
        // GL/Shaders/Quad.cgfx.quelm is asked for as Shaders/Quad.cgfx.
        const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
        std::ifstream in(effectsDir + "/" + name, std::ios::binary);
        fixture.Entry(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
}

void KitScreen::MakeRenderers(ClusterManager& clusters, RenderTargetStack& stack)
{
    {
        // As the loading sequence makes the batch's material, sampler and segments.
        PRenderContextLock hold;
        m_sprites = std::make_unique<EngineSpriteBatchRenderer>(*m_renderer, &stack, clusters);
    }
    m_shapes = std::make_unique<EngineShapeRenderer>(*m_renderer, clusters.GetCluster("Shaders/Quad.cgfx", true),
                                                     clusters.GetCluster("Shaders/Circle.cgfx", true), &stack);
    m_text = std::make_unique<EngineTextRenderer>(*m_renderer, &stack);
}

// The pointers stay owned by the screen. The first three are null until MakeRenderers has run, so
// fetch them after it.
DrawLog::Onward KitScreen::GetOnward() { return {m_sprites.get(), m_shapes.get(), m_text.get(), m_stackRenderer.get()}; }

void KitScreen::PrepareCamera(Quelm::PCameraOrthographic& camera)
{
    camera.m_nearPlane = 1.0f;
    camera.m_farPlane = 40000.0f;
    // Half the image's height, 337.5 for 675 rows; the aspect is 1200 / 675, about 1.78. The
    // projection is updated last because it is worked out from these fields.
    camera.m_height = float(kImageHeight) * 0.5f;
    camera.m_aspect = float(kImageWidth) / float(kImageHeight);
    camera.updateProjection();
}

void KitScreen::SetPassType(const char* name)
{
    // An unknown name leaves the pass type as it was.
    if (Quelm::PRendering::PSceneRenderPassType* type = Quelm::PRendering::PSceneRenderPassType::find(name))
        m_renderer->m_sceneRenderPassType = type;
}

void KitScreen::Finish()
{
    m_renderer->submit();
    m_renderer->flushRenderThread();
}

} // namespace kit
