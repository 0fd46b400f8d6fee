/*
 * Builds the world's managers in loading steps, passes the application's frame calls on to them
 * and takes them down again. RunLoadStep makes a manager, installs its hooks where it has them and
 * hands it to the room services that were made earlier. When a step lacks its inputs the manager
 * stays null, and the frame calls that need it do nothing or return false or -1. The view hooks
 * find their world through one global pointer, so the world constructed last answers them.
 */
#include "host/world/GameWorld.h"

#include "gml/runtime/objects/GMLSimulation.h"
#include "engine/core/base/PNumbers.h"
#include "host/shell/app/Application.h"
#include "host/shell/app/DisplayScale.h"
#include "host/shell/data/GameConfig.h"
#include "host/world/rooms/EngineRoomLayers.h"
#include "host/world/rooms/EngineRoomServices.h"
#include "host/world/rooms/RoomManager.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/rooms/GameStateFile.h"
#include "host/world/input/InputManager.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SurfaceManager.h"
#include "host/world/objects/TickManager.h"
#include "host/world/WorldDrawing.h"
#include "gml/builtins/drawing/GMLViewHooks.h"

namespace {

// The hook lambdas capture nothing and reach the world through this pointer, which
// InstallViewHooks sets.
GameWorld* g_viewWorld = nullptr;

} // namespace

// The application may be null, but the drawing may not: its methods are called without a check.
// The hooks go in before the managers exist, so they test for each manager when called.
GameWorld::GameWorld(Application* application, std::unique_ptr<WorldDrawing> drawing)
    : m_application(application), m_drawing(std::move(drawing))
{
    InstallViewHooks(this);
}

GameWorld::~GameWorld()
{
    // A newer world may have taken the hooks over; destroying an older one must then leave them
    // alone.
    if (g_viewWorld == this)
        InstallViewHooks(nullptr);
    DestroyManagers();
    // DestroyManagers leaves the tick and input managers alive, so they are released here.
    m_ticks.reset();
    // The hooks let go of the input manager before it is deleted.
    if (m_input)
        InputManager::InstallHooks(nullptr);
    m_input.reset();
}

void GameWorld::CreateSurfaceManager() { m_drawing->CreateSurfaceManager(); }

void GameWorld::ResetSpriteFrame() { m_drawing->ResetSpriteFrame(); }

void GameWorld::ProcessSpriteRemovals() { m_drawing->ProcessSpriteRemovals(); }

// The order of steps matters. The RoomManager step needs the surface manager, so
// CreateSurfaceManager comes before it, and the sprite, input and collision steps hand their
// managers to room services made in that step; run earlier, they would find none and the room
// services would go without.
void GameWorld::RunLoadStep(WorldLoadStep step, const WorldLoadContext& context)
{
    switch (step) {
    case WorldLoadStep::RoomManager:
        // The room manager holds the object manager from its start; the object manager serves the runtime from
        // its own step on.
        m_objects = std::make_unique<ObjectManager>();
        // If one of these is missing, no room manager is made and the room calls give their empty
        // answers, which is how a world without rooms runs.
        if (m_application && m_application->GetClusterManager() && context.data && m_drawing->GetSurfaceManager()) {
            ClusterManager& clusters = *m_application->GetClusterManager();
            m_roomServices = std::make_unique<EngineRoomServices>(*m_application, clusters);
            auto layers = std::make_unique<EngineRoomLayers>(m_application->getRenderer(), clusters, *context.data,
                                                             *m_drawing->GetSurfaceManager(),
                                                             &m_application->GetRenderTargetStack());
            // Kept as a plain pointer because ownership moves to the room manager on the next
            // line, while the SpriteManager step still has to reach the layers.
            m_roomLayers = layers.get();
            m_rooms = std::make_unique<RoomManager>(*context.data, *m_objects, *m_roomServices, std::move(layers));
            InstallRoomManagerHooks(m_rooms.get());
            InstallGameStateHooks(m_rooms.get());
        }
        break;
    case WorldLoadStep::SpriteManager:
        if (context.data)
            m_drawing->BuildSpriteManager(*context.data);
        // The room services and layers were made before the sprite manager, so they receive it
        // here.
        if (m_roomServices) {
            m_roomServices->SetSpriteManager(m_drawing->GetSpriteManager());
            m_roomLayers->SetSpriteManager(m_drawing->GetSpriteManager());
        }
        break;
    case WorldLoadStep::ObjectManager:
        // Usually made by the RoomManager step already. A second one would destroy the object
        // manager that the room manager refers to.
        if (!m_objects)
            m_objects = std::make_unique<ObjectManager>();
        InstallObjectManagerHooks(m_objects.get());
        break;
    case WorldLoadStep::InputManager:
        if (context.application && context.config) {
            InputManager::PictureBox picture;
            // A callback rather than a fixed rectangle, so the letterbox is read again at each
            // call. Without an application it stays empty.
            if (m_application)
                picture = [application = m_application] { return ShownLetterbox(application->GetLetterbox()); };
            m_input = std::make_unique<InputManager>(*context.application, *context.config, std::move(picture));
        }
        // Runs even when no input manager was made; the hooks are then given null, as in the
        // destructor.
        InputManager::InstallHooks(m_input.get());
        if (m_roomServices)
            m_roomServices->SetInputManager(m_input.get());
        break;
    case WorldLoadStep::CollisionManager:
        if (context.data) {
            m_collisions = std::make_unique<CollisionManager>(*context.data);
            CollisionManager::InstallHooks(m_collisions.get());
            if (m_roomServices)
                m_roomServices->SetCollisionManager(m_collisions.get());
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
        // Event data and masks are loaded into the manager from the CollisionManager step; without
        // it both steps are passed over.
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
        StartRooms(context);
        break;
    }
}

void GameWorld::StartRooms(const WorldLoadContext&)
{
    // Null when the RoomManager step lacked something it needs; there is then no first room to
    // load.
    if (!m_rooms)
        return;
    m_rooms->Initialize();
    // The first room, which the simulation's start named in `room`.
    m_rooms->LoadRoomClusters(-1, gml::room.ToInt());
}

// Takes down rooms, fonts, shapes, collisions and objects, but keeps the drawing itself, the room
// services and the input and tick managers. The destructor calls it too, so it has to bear a
// second run, in which the resets find null pointers.
void GameWorld::DestroyManagers()
{
    if (m_rooms) {
        // Both sets of hooks point at the room manager and are emptied before it is deleted.
        InstallRoomManagerHooks(nullptr);
        InstallGameStateHooks(nullptr);
        m_rooms.reset();
    }
    // The layers were the room manager's and went with it.
    m_roomLayers = nullptr;
    m_drawing->DestroyFontsAndShapes();
    m_collisions.reset();
    // Released after the room manager, which refers to it.
    m_objects.reset();
}

void GameWorld::ResetShapeFrame()
{
    if (ShapeDrawingManager* shapes = m_drawing->GetShapes())
        shapes->ResetFrame();
}

bool GameWorld::ChangeRoom() { return m_rooms && m_rooms->ChangeRoom(); }

bool GameWorld::IsRoomChangePending() const { return m_rooms && m_rooms->IsRoomChangePending(); }

int32_t GameWorld::GetCurrentRoomIndex() const { return m_rooms ? m_rooms->GetCurrentRoomIndex() : -1; }

// GetCurrentRoomIndex gives -1 when there are no rooms, so its result can be passed straight in
// and counts as not pausable.
bool GameWorld::IsPausableRoom(int32_t roomIndex) const { return roomIndex >= 0 && !IsUnpausableRoom(roomIndex); }

void GameWorld::SetView(int32_t view)
{
    if (m_rooms)
        m_rooms->SetView(view);
}

void GameWorld::DrawRoom()
{
    if (m_rooms)
        m_rooms->DrawRoom();
}

void GameWorld::ScrollBackgrounds()
{
    if (m_rooms)
        m_rooms->ScrollBackgrounds();
}

void GameWorld::RestartRooms()
{
    if (!m_rooms)
        return;
    m_rooms->ResetRooms();
    // A restart goes to room index 1, whatever room the loading sequence started with.
    m_rooms->GotoRoom(1);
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
    // A negative target means that no surface is set. The result tells the caller whether there
    // was one to reset.
    if (!surfaces || surfaces->GetCurrentTarget() < 0)
        return false;
    surfaces->ResetTarget();
    return true;
}

void GameWorld::DrawImage(Quelm::PRendering::PTexture2D* texture, float left, float top, float width, float height)
{
    SurfaceManager* surfaces = m_drawing->GetSurfaceManager();
    // Images are drawn by the surface manager, so nothing appears before CreateSurfaceManager.
    if (!surfaces || !texture)
        return;
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    surfaces->DrawSurface(texture, left, top, width, height, 0.0f, 0.0f, 1.0f, 1.0f, kWhite);
}

void GameWorld::EndWorldFrame()
{
    if (SurfaceManager* surfaces = m_drawing->GetSurfaceManager()) {
        surfaces->EndFrame();
        // Surfaces waiting for removal go only after the surface manager's frame has ended.
        surfaces->ProcessRemovals();
    }
    if (FontManager* fonts = m_drawing->GetFonts())
        fonts->EndFrame();
}

void GameWorld::InstallViewHooks(GameWorld* world)
{
    // Set before the hooks are filled, because they use it unchecked. With null, the hooks are
    // replaced by an empty set in the same call.
    g_viewWorld = world;
    gml::GMLViewHooks& hooks = gml::ViewHooks();
    if (!world) {
        hooks = gml::GMLViewHooks();
        return;
    }
    hooks.flushSprites = [] { g_viewWorld->FlushSprites(); };
    // Finds the camera's type by address: the stack entry holds a plain PCamera pointer, and
    // matching it against the known cameras returns the orthographic object without a cast. An
    // unknown or null camera gives null.
    hooks.currentCamera = []() -> Quelm::PCameraOrthographic* {
        Application* application = g_viewWorld->m_application;
        if (!application)
            return nullptr;
        // The cameras a render-target entry can hold: the application's two and the surfaces' one.
        Quelm::PCamera* camera = application->GetRenderTargetStack().Top().camera;
        if (camera == &application->GetGameCamera())
            return &application->GetGameCamera();
        if (camera == &application->GetScreenCamera())
            return &application->GetScreenCamera();
        SurfaceManager* surfaces = g_viewWorld->m_drawing->GetSurfaceManager();
        // The surfaces' camera exists only with a surface manager, so that is tested first.
        if (surfaces && camera == &surfaces->GetCamera())
            return &surfaces->GetCamera();
        return nullptr;
    };
    hooks.setProjectionOverride = [] {
        // These hooks stay installed after DestroyManagers, when the rooms are already gone.
        if (g_viewWorld->m_rooms)
            g_viewWorld->m_rooms->SetProjectionOverride();
    };
    // The pointer as the input manager reads it, through the picture's letterbox, on purpose: it aims where the
    // picture is drawn (InputManager::GetPointer).
    hooks.pointerX = [] {
        // GetPointer gives both coordinates and each hook keeps one. Without an input manager the
        // answer is 0; a fraction is cut off, so 12.9 becomes 12.
        double x = 0.0, y = 0.0;
        if (g_viewWorld->m_input)
            g_viewWorld->m_input->GetPointer(x, y);
        return Quelm::truncateToInt32(x);
    };
    hooks.pointerY = [] {
        double x = 0.0, y = 0.0;
        if (g_viewWorld->m_input)
            g_viewWorld->m_input->GetPointer(x, y);
        return Quelm::truncateToInt32(y);
    };
}
