#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The people who shoot or talk and the camera scenes (389, 391, 390, 758, 759, 823, 413, 225, 746 with its runner
// 747, and 748) are neighbours other worlds place as plain records: a world's Build leaves their events unbuilt
// (only the objects the world has) unless the test asks for them, before Build, with UseTalkingPeople (which holds
// for that one Build).
void UseTalkingPeople();
bool& TalkingPeopleLive();
void TalkingPeopleAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
