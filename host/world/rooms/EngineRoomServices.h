#pragma once

#include "engine/core/objects/PWorldMatrix.h"
#include "host/world/rooms/RoomServices.h"

class Application;
class ClusterManager;
class CollisionManager;
class InputManager;
class SpriteManager;
namespace Quelm {
class PCamera;
class PCameraOrthographic;
} // namespace Quelm

// The room manager's services in the running game: the cluster manager, the sprite, collision and input managers
// (each may come later than the room manager, which the loading sequence makes first; until then its calls are
// skipped) and the application's render-target stack and camera for the views. Main thread.
class EngineRoomServices : public RoomServices {
public:
    EngineRoomServices(Application& application, ClusterManager& clusters);

    void SetSpriteManager(SpriteManager* sprites) { m_sprites = sprites; }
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
    // The sprite batch and queued unmaps drawn out, the viewport pushed, and the camera of the top render-target
    // entry (its pass begun first) given the view's projection and the view camera transform.
    void ApplyView(const ViewSetup& view) override;
    void PopViewport() override;
    bool IsQuitting() override;

    const Quelm::PWorldMatrix& GetViewTransform() const { return m_viewTransform; }

    // The view's place for a camera: an orthographic one (null for another kind, which keeps its projection) takes
    // the view's projection, and the camera the view's rotation and centre, kept in `transform`.
    static void PlaceViewCamera(Quelm::PCamera& camera, Quelm::PCameraOrthographic* orthographic,
                                Quelm::PWorldMatrix& transform, const ViewSetup& view);

private:
    Application& m_application;
    ClusterManager& m_clusters;
    SpriteManager* m_sprites = nullptr;
    CollisionManager* m_collisions = nullptr;
    InputManager* m_input = nullptr;
    Quelm::PWorldMatrix m_viewTransform;
};
