#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The glowing, sweeping and timed decor, the mask displays (535 to 537), scene group 844 (843 to 845), decor 463
// and 468 and the light show (498 to 501) are neighbours other worlds place as plain records: a world's Build
// leaves their events unbuilt (only the objects the world has) unless the test asks for them, before Build, with
// UseSetPieceDecor (which holds for that one Build).
void UseSetPieceDecor();
bool& SetPieceDecorLive();
void SetPieceDecorAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
