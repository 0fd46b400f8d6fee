/*
 * Builds the managers a game world runs on, forwards the frame's calls to them and takes them down
 * again. Create makes them in order of need, since later ones are built over references to earlier
 * ones, and installs hooks along the way. Destroy works from the rooms back towards the sprites.
 * The frame methods do nothing, or answer false or -1, while their manager is null, so they may be
 * called before Create or after Destroy. The accessors that return a manager by reference have no
 * such check and need a finished Create.
 */
#include "tests/support/KitWorld.h"

#include <cstring>

#include "game/tables/ProgramTableHooks.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/input/InputManager.h"
#include "host/world/rooms/GameStateFile.h"
#include "tests/support/KitRoomLayers.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/rooms/RoomManager.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/objects/TickManager.h"
#include "tests/support/DrawLog.h"
#include "tests/support/KitRoomServices.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "host/shell/data/LanguageName.h"
#include "tests/support/KitDrawing.h"

namespace kit {

namespace {

// The world whose view hooks are installed. Those hooks capture nothing and find their sprites,
// camera, rooms and pointer through it.
KitWorld* s_viewKit = nullptr;

} // namespace

KitWorld::KitWorld(const GMKDataManager& data, ClusterManager& clusters, FrameScratch& scratch, DrawLog& log,
                   RenderTargetStack& stack, Quelm::PRendering::PRenderer& renderer)
    : m_data(data), m_clusters(clusters), m_scratch(scratch), m_log(log), m_stack(stack), m_renderer(renderer)
{
}

// A second Destroy finds the pointers null and changes nothing, so this may follow
// DestroyManagers, and the list of unfreed surfaces from the first run is kept.
KitWorld::~KitWorld() { Destroy(); }

void KitWorld::Create(const GameConfig& config)
{
    // The later steps read this copy, so the caller's settings need not outlive the call.
    m_config = config;
    // The surfaces before the loading sequence, as the application makes them.
    CreateSurfaceManager();
    m_sprites = std::make_unique<SpriteManager>(m_clusters, m_data, m_log, m_scratch);
    m_sprites->SetQuitFunction([this](const char* message) { m_log.Note(std::string("quit: ") + message); });
    m_sprites->LoadAtlases("tarvock_atlases.bin");
    SpriteManager::InstallHooks(m_sprites.get());
    m_drawing->SetSpriteManager(m_sprites.get());
    // Finds an atlas by comparing texture pointers; a texture that belongs to no atlas gets an
    // empty name. The function reads the sprite manager, so Destroy removes it before that manager
    // goes.
    m_log.SetTextureNamer([this](const Quelm::PRendering::PTexture2D* texture) -> std::string {
        for (int32_t i = 0; i < m_sprites->GetAtlasCount(); ++i) {
            if (m_sprites->GetAtlas(i).texture == texture)
                return m_sprites->GetAtlas(i).name;
        }
        return {};
    });

    m_objects = std::make_unique<ObjectManager>();
    InstallObjectManagerHooks(m_objects.get());

    // The devices are started before the mapper is bound to them, and both are ready before the
    // input manager is made over the application.
    m_deviceInput.initialize();
    m_application.getInputMapper().bindDevices(m_deviceInput);
    m_application.setWindowSize(1280, 720);
    m_input = std::make_unique<InputManager>(m_application, m_config);
    InputManager::InstallHooks(m_input.get());

    m_collisions = std::make_unique<CollisionManager>(m_data);
    CollisionManager::InstallHooks(m_collisions.get());
    m_collisions->LoadCollisionEvents("tarvock_collision_events.bin");
    m_collisions->LoadCollisionMasks("tarvock_collision_masks.bin");

    m_shapes = std::make_unique<ShapeDrawingManager>(*m_sprites, m_log, m_scratch);
    ShapeDrawingManager::InstallHooks(m_shapes.get());
    // The font manager needs the sprites and the shape manager's colour, so it cannot be built
    // together with the rest of the drawing further up.
    m_drawing->BuildFontManager(*m_sprites, m_shapes->GetColour());
    m_ticks = std::make_unique<TickManager>();
    // The flag is false only when the language's name is exactly "English".
    m_drawing->InitializeFonts(std::strcmp(GetLanguageName(m_config.GetLanguage()), "English") != 0);

    // The services hold on to the sprites and collisions, and the rooms are built over the objects
    // and these services, so the two come last.
    m_services = std::make_unique<KitRoomServices>(m_clusters, *m_sprites, *m_collisions, m_stack, m_log, m_camera);
    // The rooms run the program's creation code, as in the game.
    gml::InstallCreationCodeHooks();
    m_rooms = std::make_unique<RoomManager>(m_data, *m_objects, *m_services, std::make_unique<KitRoomLayers>(m_log));
    InstallRoomManagerHooks(m_rooms.get());
    InstallGameStateHooks(m_rooms.get());

    // The projection and pointer built-ins: the sprites flushed, the kit's camera, the rooms' override flag and
    // the scripted mouse's pointer.
    s_viewKit = this;
    gml::GMLViewHooks& view = gml::ViewHooks();
    view.flushSprites = [] { s_viewKit->m_sprites->Flush(); };
    view.currentCamera = []() -> Quelm::PCameraOrthographic* { return &s_viewKit->m_camera; };
    view.setProjectionOverride = [] { s_viewKit->m_rooms->SetProjectionOverride(); };
    view.pointerX = [] { return s_viewKit->m_application.getInputMapper().m_mouseX; };
    view.pointerY = [] { return s_viewKit->m_application.getInputMapper().m_mouseY; };
    // Must follow the assignments above, which would overwrite any hook it had replaced.
    m_drawing->WrapViewHooks(m_camera);
}

void KitWorld::CreateSurfaceManager()
{
    // The drawing is made once. If the application has already called this, the call from Create
    // reuses it and only has it create its surface manager again.
    if (!m_drawing)
        m_drawing = std::make_unique<KitDrawing>(m_renderer, m_stack, m_clusters, m_data, m_log);
    m_drawing->CreateSurfaceManager();
}

bool KitWorld::ResetSurfaceTarget() { return m_drawing && m_drawing->ResetSurfaceTarget(); }

void KitWorld::EndWorldFrame()
{
    if (m_drawing)
        m_drawing->EndFrame();
}

SurfaceManager& KitWorld::Surfaces() { return *m_drawing->Surfaces(); }

FontManager& KitWorld::Fonts() { return *m_drawing->Fonts(); }

void KitWorld::Destroy()
{
    // Only the world that installed the view hooks last empties them; destroying an older world
    // leaves a newer one's in place.
    if (s_viewKit == this) {
        gml::ViewHooks() = gml::GMLViewHooks();
        s_viewKit = nullptr;
    }
    // The rooms go first because they were built over the objects and the services, which must
    // still exist while they are taken down.
    if (m_rooms) {
        InstallRoomManagerHooks(nullptr);
        InstallGameStateHooks(nullptr);
        m_rooms.reset();
    }
    m_services.reset();
    m_ticks.reset();
    m_shapes.reset();
    if (m_collisions) {
        CollisionManager::InstallHooks(nullptr);
        m_collisions.reset();
    }
    if (m_input) {
        InputManager::InstallHooks(nullptr);
        m_input.reset();
        // The mapper is bound to the devices, so it lets go before they are terminated.
        m_application.getInputMapper().teardown();
        m_deviceInput.terminate();
    }
    m_objects.reset();
    // The instances have let their surfaces go: what is still held was not freed.
    if (m_drawing) {
        // Read before the reset, which takes the surfaces with it. The drawing goes before the
        // sprites although it was made first, because it was given the sprite manager in Create.
        m_unfreedSurfaces = m_drawing->UnfreedSurfaces();
        m_drawing.reset();
    }
    if (m_sprites) {
        SpriteManager::InstallHooks(nullptr);
        m_log.SetTextureNamer({});
        m_sprites.reset();
    }
}

void KitWorld::ResetSpriteFrame()
{
    if (m_sprites)
        m_sprites->ResetFrame();
}

void KitWorld::ProcessSpriteRemovals()
{
    if (m_sprites)
        m_sprites->ProcessRemovals();
}

void KitWorld::ResetShapeFrame()
{
    if (m_shapes)
        m_shapes->ResetFrame();
}

bool KitWorld::ChangeRoom() { return m_rooms && m_rooms->ChangeRoom(); }

bool KitWorld::IsRoomChangePending() const { return m_rooms && m_rooms->IsRoomChangePending(); }

// Without rooms the index is -1, which is no valid room.
int32_t KitWorld::GetCurrentRoomIndex() const { return m_rooms ? m_rooms->GetCurrentRoomIndex() : -1; }

void KitWorld::SetView(int32_t view)
{
    if (m_rooms)
        m_rooms->SetView(view);
}

void KitWorld::DrawRoom()
{
    if (m_rooms)
        m_rooms->DrawRoom();
}

void KitWorld::DrawObjects()
{
    if (m_objects)
        m_objects->Draw();
}

void KitWorld::FlushSprites()
{
    if (m_sprites)
        m_sprites->Flush();
}

void KitWorld::DropDeferredDraws()
{
    // The deferred draws are dropped through the object manager, not the sprite manager.
    if (m_objects)
        m_objects->DropDeferredSprites();
}

void KitWorld::ScrollBackgrounds()
{
    if (m_rooms)
        m_rooms->ScrollBackgrounds();
}

void KitWorld::Tick()
{
    if (m_ticks)
        m_ticks->Tick();
}

void KitWorld::Step()
{
    if (m_objects)
        m_objects->Step();
}

void KitWorld::ProcessCollisions()
{
    if (m_collisions)
        m_collisions->ProcessCollisions();
}

void KitWorld::UpdateInput()
{
    // The devices are started together with the input manager in Create and stopped with it in
    // Destroy, so without one there is nothing to poll.
    if (!m_input)
        return;
    // The framework's part of a frame: the devices polled and latched, before the game reads them.
    m_deviceInput.update();
    m_application.getInputMapper().update(m_deviceInput);
    // Latching comes between the mapper's update and the game's, so the input manager reads this
    // frame's state.
    m_application.getInputMapper().latch();
    m_input->Update();
}

void KitWorld::RestartRooms()
{
    if (m_rooms)
        m_rooms->ResetRooms();
}

void KitWorld::QueueRemoveAllDynamicSprites()
{
    if (m_sprites)
        m_sprites->QueueRemoveAllDynamicSprites();
}

} // namespace kit
