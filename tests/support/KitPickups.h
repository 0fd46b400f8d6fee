#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The lying pickups (581, 328, 366, 676, 260, 427, 428, 770, 771, 772), the conversation pickups 233 and 715, the
// nine talk pickups and the weapon item 231 are neighbours many worlds place as plain records: a world's Build
// leaves them without their events (only the objects the world has: each hidden event takes a slot of the handler
// table) unless the test asks for them, before Build, with UsePickups (which holds for that one Build).
void UsePickups();
bool& PickupsLive();
void PickupsAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
