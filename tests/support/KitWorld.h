#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PInput.h"
#include "host/shell/app/ApplicationWorld.h"
#include "host/shell/data/GameConfig.h"
#include "platform/ScriptedInput.h"

class ClusterManager;
class CollisionManager;
class FontManager;
class SurfaceManager;
class FrameScratch;
class GMKDataManager;
class InputManager;
class ObjectManager;
class RenderTargetStack;
class RoomManager;
class ShapeDrawingManager;
class SpriteManager;
class TickManager;

namespace Quelm::PRendering {
class PRenderer;
}

namespace kit {

class DrawLog;
class KitDrawing;
class KitRoomServices;

// The world's managers as the program makes them, over the do-nothing platform: surfaces, sprites, shapes, fonts,
// objects, collisions, ticks, input (over scripted devices) and rooms (without background or tile layers), their
// hooks installed; the draws go to the draw log, with the depths the draw pass reaches. The game frame drives it
// through the application's world seam, as it drives the game's world. Surfaces draw through the null render
// device's renderer, text through the draw log.
class KitWorld : public ApplicationWorld {
public:
    KitWorld(const GMKDataManager& data, ClusterManager& clusters, FrameScratch& scratch, DrawLog& log,
             RenderTargetStack& stack, Quelm::PRendering::PRenderer& renderer);
    // The managers in the reverse of their making, their hooks emptied.
    ~KitWorld() override;
    KitWorld(const KitWorld&) = delete;
    KitWorld& operator=(const KitWorld&) = delete;

    // The managers in the loading sequence's order, with the atlas table, collision events and masks read; the
    // input manager reads the settings given.
    void Create(const GameConfig& config);
    void Destroy();

    void CreateSurfaceManager() override;
    bool ResetSurfaceTarget() override;
    void EndWorldFrame() override;
    void ResetSpriteFrame() override;
    void ProcessSpriteRemovals() override;
    void DestroyManagers() override { Destroy(); }
    void ResetShapeFrame() override;
    bool ChangeRoom() override;
    bool IsRoomChangePending() const override;
    int32_t GetCurrentRoomIndex() const override;
    void SetView(int32_t view) override;
    void DrawRoom() override;
    void DrawObjects() override;
    void FlushSprites() override;
    void DropDeferredDraws() override;
    void ScrollBackgrounds() override;
    void Tick() override;
    void Step() override;
    void ProcessCollisions() override;
    void UpdateInput() override;
    void RestartRooms() override;
    void QueueRemoveAllDynamicSprites() override;

    SpriteManager& Sprites() { return *m_sprites; }
    ShapeDrawingManager& Shapes() { return *m_shapes; }
    ObjectManager& Objects() { return *m_objects; }
    CollisionManager& Collisions() { return *m_collisions; }
    TickManager& Ticks() { return *m_ticks; }
    InputManager& Input() { return *m_input; }
    RoomManager& Rooms() { return *m_rooms; }
    Platform::ScriptedInput& Devices() { return m_devices; }
    SurfaceManager& Surfaces();
    FontManager& Fonts();
    KitDrawing& Drawing() { return *m_drawing; }
    // What Destroy found of the surfaces once the world's instances had let theirs go: one line per surface made
    // and not freed ("surface <id> (<w>x<h>)").
    const std::vector<std::string>& GetUnfreedSurfaces() const { return m_unfreedSurfaces; }
    // The engine's devices over the scripted ones: a pad plugged in after Create is found once told of its
    // arrival (setDeviceArrival), at the next frame's input pass.
    Quelm::PFramework::PInput& DeviceInput() { return m_deviceInput; }
    Quelm::PFramework::PApplication& Application() { return m_application; }
    // The camera the projection built-ins change outside surface targets (the view entries carry none here, but on
    // a screen the frame's image entry carries this one, which the views place; a surface's entry carries the
    // surfaces' camera, which they change while it is the target); the draw pass's next view set is noted in the log
    // as the program's would be applied.
    Quelm::PCameraOrthographic& Camera() { return m_camera; }

private:
    const GMKDataManager& m_data;
    ClusterManager& m_clusters;
    FrameScratch& m_scratch;
    DrawLog& m_log;
    RenderTargetStack& m_stack;
    Quelm::PRendering::PRenderer& m_renderer;
    Platform::ScriptedInput m_devices;
    Quelm::PFramework::PInput m_deviceInput{m_devices};
    Quelm::PFramework::PApplication m_application;
    GameConfig m_config;
    std::unique_ptr<KitDrawing> m_drawing;
    std::vector<std::string> m_unfreedSurfaces;
    std::unique_ptr<SpriteManager> m_sprites;
    std::unique_ptr<ObjectManager> m_objects;
    std::unique_ptr<InputManager> m_input;
    std::unique_ptr<CollisionManager> m_collisions;
    std::unique_ptr<ShapeDrawingManager> m_shapes;
    std::unique_ptr<TickManager> m_ticks;
    std::unique_ptr<KitRoomServices> m_services;
    std::unique_ptr<RoomManager> m_rooms;
    Quelm::PCameraOrthographic m_camera;
};

} // namespace kit
