#pragma once

namespace kit {

class HeadlessWorld;

// The pause menu (171) and the mask chooser (137) are records that player, controller and script worlds place
// without wanting them to act: a world's Build leaves them without their events unless the test asks for them,
// before Build, with UsePauseMenus (which holds for that one Build).
void UsePauseMenus();
bool& PauseMenusLive();
void PauseMenusAsPlaceholders(HeadlessWorld& world);

} // namespace kit
