#pragma once

#include <cstdint>

// What the room manager asks of the rest of the host: clusters and atlases, the sprite manager, the collision
// grid, the pad's rumble and the camera of the views. The engine's version (EngineRoomServices) forwards to the
// managers and the application; tests record the calls.
class RoomServices {
public:
    // Everything SetView gives the renderer: the viewport (already rounded) and the orthographic camera.
    struct ViewSetup {
        int32_t viewportX = 0;
        int32_t viewportY = 0;
        int32_t viewportWidth = 0;
        int32_t viewportHeight = 0;
        double halfHeight = 0.0;  // orthographic half-height
        double aspect = 0.0;      // width / height
        double angleRadians = 0.0; // rotation about the view axis
        double positionX = 0.0;
        double positionY = 0.0;
    };

    virtual ~RoomServices() = default;

    // ClusterManager: GetCluster (name, do not load) is non-null; GetCluster (name, load); the named cluster's
    // UnloadCluster.
    virtual bool IsClusterLoaded(const char* name) = 0;
    virtual void LoadCluster(const char* name) = 0;
    virtual void UnloadCluster(const char* name) = 0;
    // SpriteManager: the texture atlases named by a room's "AssetScripts/<atlas>.qvx" entries, and the clean-ups
    // of a room change.
    virtual void AcquireAtlas(const char* atlasName) = 0;
    virtual void ReleaseAtlas(const char* atlasName) = 0;
    virtual void ReleaseUnusedSprites() = 0;
    virtual void QueueRemoveAllDynamicSprites() = 0;
    // CollisionManager::ResizeGrid for a room.
    virtual void ResizeCollisionGrid(double width, double height, double cellWidth, double cellHeight) = 0;
    // InputManager::SetRumble.
    virtual void SetRumble(int32_t pad, float left, float right) = 0;
    // The application's internal image size.
    virtual int32_t GetInternalWidth() = 0;
    virtual int32_t GetInternalHeight() = 0;
    // Draws out the pending sprite batch and the queued unmaps, pushes the viewport and sets the current camera.
    virtual void ApplyView(const ViewSetup& view) = 0;
    // Pops the viewport pushed by the projection override of d3d_set_projection_ortho.
    virtual void PopViewport() = 0;
    // The application is quitting: Initialize stops early.
    virtual bool IsQuitting() = 0;
};
