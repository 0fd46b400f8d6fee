#include "tests/support/KitRoomLayers.h"

#include <string>

#include "tests/support/DrawLog.h"

namespace kit {

void KitRoomLayers::DrawTileLayersInRange(int32_t, int32_t low) { m_log.Note("depth " + std::to_string(low)); }

} // namespace kit
