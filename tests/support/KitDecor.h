#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// The static decor and floor decals (the decor table's 375 objects, walls, windows and obstacles among them, and
// the pieces with code of their own), the random decor 103, the talk props 801, 803 to 812, the interactive objects
// 405 and 406, the scene object 83 and the rooms' scene objects 741, 819, 602, 648, 257, 749 and 66 are neighbours
// many worlds place as plain records: a world's Build leaves their create, step, draw, mouse, room start, alarm 0
// and collision events unbuilt (only the objects the world has) unless the test asks for them, before Build, with
// UseDecor (which holds for that one Build).
void UseDecor();
bool& DecorLive();
void DecorAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
