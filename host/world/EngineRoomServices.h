#pragma once

#include "engine/core/objects/PWorldMatrix.h"
#include "host/world/RoomServices.h"

class Application;
class ClusterManager;
class CollisionManager;
class InputManager;
class WorldDrawing;

// What the room manager asks of the host, in the game: the cluster manager, the world's sprite manager, the
// collision grid and pad rumble (either manager may be missing; its work is then skipped), and the application's
// internal size, render-target stack and quit flag. The views' camera is the top render-target entry's (the game
// image's during the frame), moved by this object's own transform.
class EngineRoomServices : public RoomServices {
public:
    EngineRoomServices(Application& application, ClusterManager& clusters, WorldDrawing& drawing);

    void SetCollisionManager(CollisionManager* collisions) { m_collisions = collisions; }
    void SetInputManager(InputManager* input) { m_input = input; }

    bool IsClusterLoaded(const char* name) override;
    void LoadCluster(const char* name) override;
    void UnloadCluster(const char* name) override;
    void AcquireAtlas(const char* atlasName) override;
    void ReleaseAtlas(const char* atlasName) override;
    void ReleaseUnusedSprites() override;
    void QueueRemoveAllDynamicSprites() override;
    void ResizeCollisionGrid(double width, double height, double cellWidth, double cellHeight) override;
    void SetRumble(int32_t pad, float left, float right) override;
    int32_t GetInternalWidth() override;
    int32_t GetInternalHeight() override;
    void ApplyView(const ViewSetup& view) override;
    void PopViewport() override;
    bool IsQuitting() override;

    const Quelm::PWorldMatrix& GetViewTransform() const { return m_viewTransform; }

private:
    Application& m_application;
    ClusterManager& m_clusters;
    WorldDrawing& m_drawing;
    CollisionManager* m_collisions = nullptr;
    InputManager* m_input = nullptr;
    Quelm::PWorldMatrix m_viewTransform;
};
