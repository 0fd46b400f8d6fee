#pragma once

namespace gml {

class GMLObjectInstance;

// The pause: opening it from a level controller (self), and the list moves of the pause menu (self), whose four
// items are 0 resume, 1 the puzzle, 2 restart the level and 3 quit.

// Only while the controller is not locked and its slide-in is complete (slide_progress exactly 180): the players
// stop being persistent (they stay in the level room), the room is remembered and kept whole, the current frame is
// saved as the dynamic sprite "\pause.bmp" (never a file), global.pause_background names it, and room 68 is
// requested for the next frame.
void scr_open_pause_menu(GMLObjectInstance* self, GMLObjectInstance* other);
// The same body under the name a second caller uses.
void scr_open_pause_menu_alt(GMLObjectInstance* self, GMLObjectInstance* other);
// Unless the menu is leaving (mode 0) or quitting (menu_locked 1): the highlight moves up, wrapping from 0 to 3,
// past item 2 in room 1's level and past item 1 while it is unavailable (saved_solid 1); sound 74.
void scr_pause_menu_up(GMLObjectInstance* self, GMLObjectInstance* other);
// The same downwards, wrapping from 3 to 0; the two skips are tested in the opposite order.
void scr_pause_menu_down(GMLObjectInstance* self, GMLObjectInstance* other);
// While phase is 0: the highlighted item is confirmed; sound 76 whatever the item.
void scr_pause_menu_select(GMLObjectInstance* self, GMLObjectInstance* other);
// While phase is 0: asks to resume (leaving once the menu has fully appeared); sound 77 always.
void scr_pause_menu_back(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
