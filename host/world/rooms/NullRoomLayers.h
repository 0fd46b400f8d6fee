#pragma once

#include "host/world/rooms/RoomLayers.h"

// Room layers that draw nothing and hold no surface: a headless room manager's.
class NullRoomLayers : public RoomLayers {
public:
    void InitializeTiles(const char*) override {}
    void InitializeBackground(int32_t) override {}
    void BakeTiles(const RoomRecord*, int32_t, int32_t) override {}
    void SetupBackground(const RoomRecord*, int32_t) override {}
    void DrawBackgrounds() override {}
    void ScrollBackgrounds() override {}
    void DrawTileLayersInRange(int32_t, int32_t) override {}
    int32_t FindLayerSurface(int32_t) override { return -1; }
};
