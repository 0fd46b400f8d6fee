#pragma once

#include <cstdint>
#include <map>

#include "host/world/rooms/NullRoomLayers.h"

namespace kit {

class DrawLog;

// A headless room's layers: nothing is baked or drawn, but the draw pass's way down through the depths is noted
// in the draw log ("depth <d>" as the pass reaches the instances of depth d), so a log shows at which depth each
// handler's draws were made. A test may name the surface of a baked layer per depth.
class KitRoomLayers : public NullRoomLayers {
public:
    explicit KitRoomLayers(DrawLog& log) : m_log(log) {}
    void DrawTileLayersInRange(int32_t high, int32_t low) override;
    // A test's baked layer: the surface id FindLayerSurface gives for exactly that depth (-1 for any other).
    void SetLayerSurface(int32_t depth, int32_t surface) { m_layerSurfaces[depth] = surface; }
    int32_t FindLayerSurface(int32_t depth) override;

private:
    DrawLog& m_log;
    std::map<int32_t, int32_t> m_layerSurfaces;
};

} // namespace kit
