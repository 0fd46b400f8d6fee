#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The level scene objects (the breach wave 650 to 652, the laser sight 647, the exits 633 and 660) and the people
// at exits (751, 754, 821, 822, 825) are neighbours many worlds place as plain records: a world's Build leaves
// their create, step, draw, room end and alarm events unbuilt (only the objects the world has; 751's shared room
// end stays as it was) unless the test asks for them, before Build, with UseLevelScenes (which holds for that one
// Build).
void UseLevelScenes();
bool& LevelScenesLive();
void LevelScenesAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
