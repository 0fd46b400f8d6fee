#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The people who talk and swap the player (the waiting person 677, the released companion 728 with 729, the meeting
// 731 with 732, the boss-encounter people 739 and 698, the passer-by 653) stand in other worlds as plain records
// (732 as a plain player-family stand-in): a world's Build leaves their create, step, draw, alarm 0 and room start
// unbuilt (only the objects the world has) unless the test asks for them, before Build, with UseSwappingPeople
// (which holds for that one Build).
void UseSwappingPeople();
bool& SwappingPeopleLive();
void SwappingPeopleAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
