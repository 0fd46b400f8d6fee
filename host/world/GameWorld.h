#pragma once

#include <memory>

#include "host/shell/app/ApplicationWorld.h"

class Application;
class CollisionManager;
class EngineRoomLayers;
class EngineRoomServices;
class RoomManager;
class InputManager;
class ObjectManager;
class TickManager;
class WorldDrawing;

// The world as the game runs it: the drawing (sprites, surfaces, shapes, text) and the object, input, collision
// and tick managers, made by the loading sequence's steps and driven by the game frame through the application's
// seam. Managers are made on the loading thread and used on the main thread only after loading has ended.
class GameWorld : public ApplicationWorld {
public:
    // application: the one the room manager's views and clusters go through; null for a world without rooms.
    GameWorld(Application* application, std::unique_ptr<WorldDrawing> drawing);
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
    // The managers go (DestroyManagers), then the drawing.
    ~GameWorld() override;

    void CreateSurfaceManager() override;
    void ResetSpriteFrame() override;
    void ProcessSpriteRemovals() override;

    void RunLoadStep(WorldLoadStep step, const WorldLoadContext& context) override;
    void DestroyManagers() override;

    void ResetShapeFrame() override;
    bool ChangeRoom() override;
    bool IsRoomChangePending() const override;
    int32_t GetCurrentRoomIndex() const override;
    bool IsPausableRoom(int32_t roomIndex) const override;
    void SetView(int32_t view) override;
    void DrawRoom() override;
    void ScrollBackgrounds() override;
    void RestartRooms() override;
    void DrawObjects() override;
    void FlushSprites() override;
    void DropDeferredDraws() override;
    void Tick() override;
    void Step() override;
    void ProcessCollisions() override;
    void UpdateInput() override;
    void QueueRemoveAllDynamicSprites() override;
    bool ResetSurfaceTarget() override;
    void DrawImage(Quelm::PRendering::PTexture2D* texture, float left, float top, float width, float height) override;
    void EndWorldFrame() override;

    WorldDrawing& GetDrawing() { return *m_drawing; }
    ObjectManager* GetObjects() const { return m_objects.get(); }
    InputManager* GetInput() const { return m_input.get(); }
    CollisionManager* GetCollisions() const { return m_collisions.get(); }
    TickManager* GetTicks() const { return m_ticks.get(); }
    RoomManager* GetRooms() const { return m_rooms.get(); }

private:
    void StartRooms(const WorldLoadContext& context);

    Application* m_application;
    std::unique_ptr<WorldDrawing> m_drawing;
    std::unique_ptr<EngineRoomServices> m_roomServices;
    EngineRoomLayers* m_roomLayers = nullptr; // the room manager's
    std::unique_ptr<RoomManager> m_rooms;
    std::unique_ptr<ObjectManager> m_objects;
    std::unique_ptr<InputManager> m_input;
    std::unique_ptr<CollisionManager> m_collisions;
    std::unique_ptr<TickManager> m_ticks;

    // Fills the projection and pointer built-ins' hooks (GMLViewHooks) with this world's application, rooms and
    // sprites, each asked for when used; null empties them. The constructor installs, the destructor uninstalls.
    static void InstallViewHooks(GameWorld* world);
};
