#pragma once

namespace kit {

class HeadlessWorld;

// The level controllers (1 and its children 69, 98, 311, with their parent 175) and the floor surface controller
// (5) are the neighbours most worlds place as plain records: a world's Build leaves them without their events
// unless the test asks for them, before Build, with UseLevelControllers (which holds for that one Build).
void UseLevelControllers();
bool& LevelControllersLive();
void LevelControllersAsPlaceholders(HeadlessWorld& world);

} // namespace kit
