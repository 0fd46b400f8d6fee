/*
 * Builds and tears down the managers that draw the game's sprites, surfaces, shapes and text, and
 * passes the start and end of a frame on to them. The sprite manager comes first: the shapes are
 * refused without it, and the fonts are refused without the shapes. Surfaces can be made before or
 * after the sprites, since whichever comes second makes the link. The destructor goes the other
 * way, so that nothing outlives what it was built on. The Create methods for sprites, shapes and
 * fonts print a line and run the Build steps, which can also be run one by one.
 */
#include "host/world/WorldDrawing.h"

#include <cstdio>

#include "engine/gl/PRenderContextLock.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/world/drawing/EngineShapeRenderer.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/fonts/EngineTextRenderer.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SurfaceManager.h"

using Quelm::PRendering::PRenderContextLock;

// A manager passed in as sprites is borrowed: m_ownSprites stays null, and that is how the other
// methods tell it from one made here.
WorldDrawing::WorldDrawing(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, SpriteManager* sprites,
                           FrameScratch& scratch, RenderTargetStack* stack)
    : m_renderer(renderer), m_clusters(clusters), m_sprites(sprites), m_scratch(scratch), m_stack(stack)
{
}

WorldDrawing::~WorldDrawing()
{
    DestroyFontsAndShapes();
    // Their clusters go back to the cluster manager, which outlives this.
    DestroySurfaceManager();
    DestroySpriteManager();
}

SpriteManager* WorldDrawing::CreateSpriteManager(const GMKDataManager& data)
{
    std::fputs("Initializing SpriteManager\n", stdout);
    if (!BuildSpriteManager(data))
        return nullptr;
    LoadAtlases();
    return m_sprites;
}

void WorldDrawing::DestroySpriteManager()
{
    // A borrowed manager stays in use: without one of its own there is nothing to free.
    if (!m_ownSprites)
        return;
    // The surfaces lose their pointer before the manager dies, and the manager goes before the
    // batch renderer it was built with.
    if (m_surfaces)
        m_surfaces->SetSpriteManager(nullptr);
    m_sprites = nullptr;
    m_ownSprites.reset();
    m_spriteRenderer.reset();
}

void WorldDrawing::CreateSurfaceManager()
{
    std::fputs("Initializing SurfaceManager\n", stdout);
    if (!m_stack)
        return;
    // The old surfaces go before the lock is taken: they wait for the render thread to run their draws, and it
    // takes the lock to run them.
    DestroySurfaceManager();
    PRenderContextLock hold;
    m_surfaces = std::make_unique<SurfaceManager>(m_renderer, *m_stack, m_clusters);
    m_surfaces->SetSpriteManager(m_sprites);
    SurfaceManager::InstallHooks(m_surfaces.get());
}

void WorldDrawing::DestroySurfaceManager() { m_surfaces.reset(); }

void WorldDrawing::ResetSpriteFrame()
{
    if (m_sprites)
        m_sprites->ResetFrame();
}

void WorldDrawing::ProcessSpriteRemovals()
{
    if (m_sprites)
        m_sprites->ProcessRemovals();
}

void WorldDrawing::CreateShapeDrawingManager()
{
    std::printf("Initializing ShapeDrawingManager\n");
    std::fflush(stdout);
    BuildShapeDrawingManager();
}

void WorldDrawing::CreateFontManager(const GMKDataManager& data, bool notEnglish, const std::function<bool()>& quitting)
{
    // Shapes are made on demand, but that does nothing without a sprite manager, hence the second
    // test.
    if (!m_shapes)
        CreateShapeDrawingManager();
    if (!m_shapes)
        return;
    std::printf("Initializing FontManager\n");
    std::fflush(stdout);
    BuildFontManager(data);
    InitializeFonts(notEnglish, quitting);
}

void WorldDrawing::ResetFrame()
{
    if (m_shapes)
        m_shapes->ResetFrame();
}

void WorldDrawing::EndFrame()
{
    if (m_fonts)
        m_fonts->EndFrame();
}

SpriteManager* WorldDrawing::BuildSpriteManager(const GMKDataManager& data)
{
    if (m_sprites && !m_ownSprites)
        return nullptr;
    // The old manager and its batch renderer go first, outside the lock: a drawer that has drawn waits for the
    // render thread, which takes the lock to run.
    DestroySpriteManager();
    {
        // The loading thread borrows the context for the batch's material, sampler and segments.
        PRenderContextLock hold;
        m_spriteRenderer = std::make_unique<EngineSpriteBatchRenderer>(m_renderer, m_stack, m_clusters);
        m_ownSprites = std::make_unique<SpriteManager>(m_clusters, data, *m_spriteRenderer, m_scratch);
    }
    m_sprites = m_ownSprites.get();
    // Handed over at build time: a quit function stored later reaches a sprite manager only at the
    // next build.
    m_sprites->SetQuitFunction(m_quit);
    SpriteManager::InstallHooks(m_sprites);
    // Surfaces flush the sprite batch before they draw or change target.
    if (m_surfaces)
        m_surfaces->SetSpriteManager(m_sprites);
    return m_sprites;
}

void WorldDrawing::LoadAtlases()
{
    if (m_ownSprites)
        m_ownSprites->LoadAtlases("tarvock_atlases.bin");
}

void WorldDrawing::BuildShapeDrawingManager()
{
    // Needs sprites, and keeps shapes already made until DestroyFontsAndShapes lets them go.
    if (!m_sprites || m_shapes)
        return;
    m_shapeRenderer = std::make_unique<EngineShapeRenderer>(m_renderer, m_clusters.GetCluster("Shaders/Quad.cgfx", true),
                                                            m_clusters.GetCluster("Shaders/Circle.cgfx", true),
                                                            m_stack);
    m_shapes = std::make_unique<ShapeDrawingManager>(*m_sprites, *m_shapeRenderer, m_scratch);
    ShapeDrawingManager::InstallHooks(m_shapes.get());
}

void WorldDrawing::BuildFontManager(const GMKDataManager& data)
{
    if (!m_shapes || m_fonts)
        return;
    m_textRenderer = std::make_unique<EngineTextRenderer>(m_renderer, m_stack);
    // Built on the sprites, the text renderer and the shapes' colour, so those have to stay until
    // m_fonts is gone.
    m_fonts = std::make_unique<FontManager>(m_clusters, data, *m_sprites, *m_textRenderer, m_shapes->GetColour());
}

void WorldDrawing::InitializeFonts(bool notEnglish, const std::function<bool()>& quitting)
{
    if (!m_fonts)
        return;
    m_fonts->InitializeFonts(notEnglish, quitting);
    // Comes after the loading, so text is not measured through the hooks while this manager's
    // fonts are half loaded.
    FontManager::InstallHooks(m_fonts.get());
}

void WorldDrawing::DestroyFontsAndShapes()
{
    // The hooks are emptied while the manager still exists, so that no measuring call reaches a
    // destroyed one. Both managers then go before their renderers.
    if (m_fonts)
        FontManager::InstallHooks(nullptr);
    m_fonts.reset();
    m_textRenderer.reset();
    m_shapes.reset();
    m_shapeRenderer.reset();
}
