#include "host/world/WorldDrawing.h"

#include <cstdio>

#include "host/shell/ClusterManager.h"
#include "host/world/EngineShapeRenderer.h"
#include "host/world/EngineTextRenderer.h"
#include "host/world/FontManager.h"
#include "host/world/ShapeDrawingManager.h"

WorldDrawing::WorldDrawing(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, SpriteManager& sprites,
                           FrameScratch& scratch, RenderTargetStack* stack)
    : m_renderer(renderer), m_clusters(clusters), m_sprites(sprites), m_scratch(scratch),
      m_stack(stack)
{
}

WorldDrawing::~WorldDrawing()
{
    if (m_fonts)
        FontManager::InstallHooks(nullptr);
    m_fonts.reset();
    m_textRenderer.reset();
    m_shapes.reset();
    m_shapeRenderer.reset();
}

void WorldDrawing::CreateShapeDrawingManager()
{
    std::printf("Initializing ShapeDrawingManager\n");
    std::fflush(stdout);
    m_shapeRenderer = std::make_unique<EngineShapeRenderer>(m_renderer, m_clusters.GetCluster("Shaders/Quad.cgfx", true),
                                                            m_clusters.GetCluster("Shaders/Circle.cgfx", true),
                                                            m_stack);
    m_shapes = std::make_unique<ShapeDrawingManager>(m_sprites, *m_shapeRenderer, m_scratch);
}

void WorldDrawing::CreateFontManager(const GMKDataManager& data, bool notEnglish, const std::function<bool()>& quitting)
{
    if (!m_shapes)
        CreateShapeDrawingManager();
    std::printf("Initializing FontManager\n");
    std::fflush(stdout);
    m_textRenderer = std::make_unique<EngineTextRenderer>(m_renderer, m_stack);
    m_fonts = std::make_unique<FontManager>(m_clusters, data, m_sprites, *m_textRenderer, m_shapes->GetColour());
    m_fonts->InitializeFonts(notEnglish, quitting);
    FontManager::InstallHooks(m_fonts.get());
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
