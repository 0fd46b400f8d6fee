#pragma once

#include "engine/core/objects/PWorldMatrix.h"
#include "host/world/rooms/RoomServices.h"

class ClusterManager;
class CollisionManager;
class RenderTargetStack;
class SpriteManager;
namespace Quelm {
class PCameraOrthographic;
}

namespace kit {

class DrawLog;

// The room manager's services in a headless world: clusters from the fixture's archive, atlases and sprites from
// the real sprite manager, the real collision grid; a view is noted in the draw log and pushes its viewport on
// the render-target stack, as the application's camera would. Where the frame's entry carries the kit's view
// camera (a world drawing on a screen), that camera takes the view as the program's does. No pad, so no rumble.
class KitRoomServices : public RoomServices {
public:
    KitRoomServices(ClusterManager& clusters, SpriteManager& sprites, CollisionManager& collisions,
                    RenderTargetStack& stack, DrawLog& log, Quelm::PCameraOrthographic& viewCamera);

    bool IsClusterLoaded(const char* name) override;
    void LoadCluster(const char* name) override;
    void UnloadCluster(const char* name) override;
    void AcquireAtlas(const char* atlasName) override;
    void ReleaseAtlas(const char* atlasName) override;
    void ReleaseUnusedSprites() override;
    void QueueRemoveAllDynamicSprites() override;
    void ResizeCollisionGrid(double width, double height, double cellWidth, double cellHeight) override;
    void SetRumble(int32_t, float, float) override {}
    int32_t GetInternalWidth() override { return 1200; }
    int32_t GetInternalHeight() override { return 675; }
    void ApplyView(const ViewSetup& view) override;
    void PopViewport() override;
    bool IsQuitting() override { return false; }

private:
    ClusterManager& m_clusters;
    SpriteManager& m_sprites;
    CollisionManager& m_collisions;
    RenderTargetStack& m_stack;
    DrawLog& m_log;
    Quelm::PCameraOrthographic& m_viewCamera;
    Quelm::PWorldMatrix m_viewTransform;
};

} // namespace kit
