#pragma once

#include "host/world/rooms/RoomServices.h"

// Room services that do nothing: a headless room manager (the rooms-state fuzz target, tools) loads no cluster,
// has no pad and no camera. The internal image is the 1200-wide one the view ports are laid out for.
class NullRoomServices : public RoomServices {
public:
    bool IsClusterLoaded(const char*) override { return false; }
    void LoadCluster(const char*) override {}
    void UnloadCluster(const char*) override {}
    void AcquireAtlas(const char*) override {}
    void ReleaseAtlas(const char*) override {}
    void ReleaseUnusedSprites() override {}
    void QueueRemoveAllDynamicSprites() override {}
    void ResizeCollisionGrid(double, double, double, double) override {}
    void SetRumble(int32_t, float, float) override {}
    int32_t GetInternalWidth() override { return 1200; }
    int32_t GetInternalHeight() override { return 675; }
    void ApplyView(const ViewSetup&) override {}
    void PopViewport() override {}
    bool IsQuitting() override { return false; }
};
