#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The thrown weapons and objects (29, 63, 594), the floor weapons (7, 156), the mask collectible (813) and the
// weapon pickup (94) are neighbours many worlds place as plain records: a world's Build leaves them without their
// events (only the objects the world has: each hidden event takes a slot of the handler table) unless the test asks
// for them, before Build, with UseThrownAndFloorWeapons (which holds for that one Build).
void UseThrownAndFloorWeapons();
bool& ThrownAndFloorWeaponsLive();
void ThrownAndFloorWeaponsAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
