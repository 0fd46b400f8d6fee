#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The spatter (780-784), the gore chunks (786, 788-791), the scene effects (752, 766, 769) and the enemy's thrown
// projectile (796, with its wall collisions), which hits, bursts and scenes create: off in every world that has
// them (only the objects the world has: the table's slots are few), so that worlds placing them as plain records
// keep their random draws; the program's handlers again for a world that wants them live.
void LevelSceneEffectsAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);
void LevelSceneEffectsLive(HandlerTable& handlers);

} // namespace kit
