#pragma once

#include <vector>

#include "tools/demo/DemoLevel.h"

namespace GameTool::DemoPanelIcons {

// The icons of the chapter select's info panel, sized for its layout: the mask icons (sprite 440, a frame per mask,
// which the game also draws as the worn mask's pieces), the no-mask icon (1307) and the collectible's icon (1088).
// The panel draws them 11 view pixels apart between its grade line and its toggle line, black while locked or not
// found: discs, so a locked one reads as a silhouette and leaves the lines around it clear.
std::vector<DemoLevel::Sprite> Sprites();

} // namespace GameTool::DemoPanelIcons
