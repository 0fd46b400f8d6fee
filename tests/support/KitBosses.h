#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The boss encounters' objects are neighbours other worlds place as plain records: a world's Build leaves their
// events unbuilt (only the objects the world has) unless the test asks for them, before Build, with UseBosses
// (which holds for that one Build).
void UseBosses();
bool& BossesLive();
void BossesAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
