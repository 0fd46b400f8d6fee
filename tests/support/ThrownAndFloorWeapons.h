#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The events of the thrown weapons and objects (29, 63, 594), the floor weapons (7, 156), the mask collectible (813)
// and the weapon pickup (94): off for a world that places them as plain records (only the objects the world has),
// or the program's handlers for a world that wants them live.
void ThrownAndFloorWeaponsAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);
void ThrownAndFloorWeaponsLive(HandlerTable& handlers);

} // namespace kit
