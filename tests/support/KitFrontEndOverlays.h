#pragma once

namespace kit {

class HeadlessWorld;

// The screen overlays and pop-ups of the level and scene rooms (the view fills 23 and 313, the text pop-ups 174,
// 802 and 182, the masked figure 154, the light mask 177 and its lights 178, the intensity screen 312, the
// trailer capture 136, the cut-scene overlays 152, 590 and 496 with 590's part 793) are neighbours many worlds place as plain records: a world's Build leaves them without
// their events unless the test asks for them, before Build, with UseFrontEndOverlays (which holds for that one
// Build).
void UseFrontEndOverlays();
bool& FrontEndOverlaysLive();
void FrontEndOverlaysAsPlaceholders(HeadlessWorld& world);

} // namespace kit
