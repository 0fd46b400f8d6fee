#pragma once

namespace gml {

class GMLObjectInstance;

// The mask choice screen (object 137) drawn and animated from the level controller's draw (self): black bars, a
// colour band with two ornaments, the column of mask pictures easing the highlighted one to the middle, its name
// and, for an unlocked mask, its caption. While the choice is open the band slides in (8 a frame up to 32) and the
// column eases by a tenth of its distance; after it the column falls with acceleration, the band slides back to
// 32 - W / 400 x 32, the bars close by 2 a frame, and the frame after they are shut the screen is destroyed.
// Nothing is drawn or moved while global.menu_flag_691 is set.
void scr_draw_mask_menu(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
