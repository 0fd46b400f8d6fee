#include "host/world/GameWorld.h"

#include "host/shell/GameConfig.h"
#include "host/world/CollisionManager.h"
#include "host/world/FontManager.h"
#include "host/world/InputManager.h"
#include "host/world/ObjectManager.h"
#include "host/world/ShapeDrawingManager.h"
#include "host/world/SpriteManager.h"
#include "host/world/SurfaceManager.h"
#include "host/world/TickManager.h"
#include "host/world/WorldDrawing.h"

GameWorld::GameWorld(std::unique_ptr<WorldDrawing> drawing) : m_drawing(std::move(drawing)) {}

GameWorld::~GameWorld()
{
    DestroyManagers();
    m_ticks.reset();
    m_input.reset();
}

void GameWorld::CreateSurfaceManager() { m_drawing->CreateSurfaceManager(); }

void GameWorld::ResetSpriteFrame() { m_drawing->ResetSpriteFrame(); }

void GameWorld::ProcessSpriteRemovals() { m_drawing->ProcessSpriteRemovals(); }

void GameWorld::RunLoadStep(WorldLoadStep step, const WorldLoadContext& context)
{
    switch (step) {
    case WorldLoadStep::RoomManager:
        break;
    case WorldLoadStep::SpriteManager:
        if (context.data)
            m_drawing->BuildSpriteManager(*context.data);
        break;
    case WorldLoadStep::ObjectManager:
        m_objects = std::make_unique<ObjectManager>();
        InstallObjectManagerHooks(m_objects.get());
        break;
    case WorldLoadStep::InputManager:
        if (context.application && context.config)
            m_input = std::make_unique<InputManager>(*context.application, *context.config);
        break;
    case WorldLoadStep::CollisionManager:
        if (context.data) {
            m_collisions = std::make_unique<CollisionManager>(*context.data);
            CollisionManager::InstallHooks(m_collisions.get());
        }
        break;
    case WorldLoadStep::ShapeDrawingManager:
        m_drawing->BuildShapeDrawingManager();
        break;
    case WorldLoadStep::FontManager:
        if (context.data)
            m_drawing->BuildFontManager(*context.data);
        break;
    case WorldLoadStep::TickManager:
        m_ticks = std::make_unique<TickManager>();
        break;
    case WorldLoadStep::AtlasData:
        m_drawing->LoadAtlases();
        break;
    case WorldLoadStep::CollisionEventData:
        if (m_collisions)
            m_collisions->LoadCollisionEvents("tarvock_collision_events.bin");
        break;
    case WorldLoadStep::CollisionMasks:
        if (m_collisions)
            m_collisions->LoadCollisionMasks("tarvock_collision_masks.bin");
        break;
    case WorldLoadStep::Fonts:
        m_drawing->InitializeFonts(context.notEnglish, context.quitting);
        break;
    case WorldLoadStep::RoomManagerStart:
        break;
    }
}

void GameWorld::DestroyManagers()
{
    m_drawing->DestroyFontsAndShapes();
    m_collisions.reset();
    m_objects.reset();
}

void GameWorld::ResetShapeFrame()
{
    if (ShapeDrawingManager* shapes = m_drawing->GetShapes())
        shapes->ResetFrame();
}

void GameWorld::DrawObjects()
{
    if (m_objects)
        m_objects->Draw();
}

void GameWorld::FlushSprites()
{
    if (SpriteManager* sprites = m_drawing->GetSpriteManager())
        sprites->Flush();
}

void GameWorld::DropDeferredDraws()
{
    if (m_objects)
        m_objects->DropDeferredSprites();
}

void GameWorld::Tick()
{
    if (m_ticks)
        m_ticks->Tick();
}

void GameWorld::Step()
{
    if (m_objects)
        m_objects->Step();
}

void GameWorld::ProcessCollisions()
{
    if (m_collisions)
        m_collisions->ProcessCollisions();
}

void GameWorld::UpdateInput()
{
    if (m_input)
        m_input->Update();
}

void GameWorld::QueueRemoveAllDynamicSprites()
{
    if (SpriteManager* sprites = m_drawing->GetSpriteManager())
        sprites->QueueRemoveAllDynamicSprites();
}

bool GameWorld::ResetSurfaceTarget()
{
    SurfaceManager* surfaces = m_drawing->GetSurfaceManager();
    if (!surfaces || surfaces->GetCurrentTarget() < 0)
        return false;
    surfaces->ResetTarget();
    return true;
}

void GameWorld::DrawImage(Quelm::PRendering::PTexture2D* texture, float left, float top, float width, float height)
{
    SurfaceManager* surfaces = m_drawing->GetSurfaceManager();
    if (!surfaces || !texture)
        return;
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    surfaces->DrawSurface(texture, left, top, width, height, 0.0f, 0.0f, 1.0f, 1.0f, kWhite);
}

void GameWorld::EndWorldFrame()
{
    if (SurfaceManager* surfaces = m_drawing->GetSurfaceManager()) {
        surfaces->EndFrame();
        surfaces->ProcessRemovals();
    }
    if (FontManager* fonts = m_drawing->GetFonts())
        fonts->EndFrame();
}
