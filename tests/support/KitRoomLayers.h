#pragma once

#include "host/world/NullRoomLayers.h"

namespace kit {

class DrawLog;

// A headless room's layers: nothing is baked or drawn, but the draw pass's way down through the depths is noted
// in the draw log ("depth <d>" as the pass reaches the instances of depth d), so a log shows at which depth each
// handler's draws were made.
class KitRoomLayers : public NullRoomLayers {
public:
    explicit KitRoomLayers(DrawLog& log) : m_log(log) {}
    void DrawTileLayersInRange(int32_t high, int32_t low) override;

private:
    DrawLog& m_log;
};

} // namespace kit
