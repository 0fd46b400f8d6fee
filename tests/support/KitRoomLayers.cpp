/*
 * Turns the draw pass's steps into draw log notes and answers surface lookups from the test's map.
 */
#include "tests/support/KitRoomLayers.h"

#include <string>

#include "tests/support/DrawLog.h"

namespace kit {

void KitRoomLayers::DrawTileLayersInRange(int32_t, int32_t low) { m_log.Note("depth " + std::to_string(low)); }

int32_t KitRoomLayers::FindLayerSurface(int32_t depth)
{
    // Uses find because operator[] would add an entry with surface 0 for an unknown depth.
    auto it = m_layerSurfaces.find(depth);
    return it == m_layerSurfaces.end() ? -1 : it->second;
}

} // namespace kit
