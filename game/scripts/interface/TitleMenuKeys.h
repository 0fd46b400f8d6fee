#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The title menu's keys, run with the title controller as self.

// Moves the highlight up a row, wrapping from row 0 to the largest row in use (ignored while the menu is locked,
// wait_timer > 0 or the cloud synchronisation runs): wait_timer 3, the trail reset, sound 74.
void scr_title_menu_up(GMLObjectInstance *self, GMLObjectInstance *other);
// Moves it down a row, wrapping past the largest row to 0 (likewise, sound 75).
void scr_title_menu_down(GMLObjectInstance *self, GMLObjectInstance *other);
// Confirms the highlighted item of the page shown (works while locked; not while the cloud synchronisation runs).
void scr_title_menu_select(GMLObjectInstance *self, GMLObjectInstance *other);
// Leaves the page for the one above it (nothing on the main page, while locked or while synchronising).
void scr_title_menu_back(GMLObjectInstance *self, GMLObjectInstance *other);
// On the volume page: raises the music volume by 0.01 up to 1 and relabels row 0; wait_timer := 2.
void scr_title_volume_up(GMLObjectInstance *self, GMLObjectInstance *other);
// On the volume page: lowers it by 0.01 down to 0 likewise.
void scr_title_volume_down(GMLObjectInstance *self, GMLObjectInstance *other);

// What confirming an item of the main or options page does, in the order the actions run.
struct TitleMenuChoice {
  int32_t item;
  bool locks;          // menu_locked := 1
  bool resetsNewGame;  // scr_reset_new_game
  bool deletesSkip;    // the "\skip" marker is deleted
  bool startsCloudSync;
  void (*page)(GMLObjectInstance *, GMLObjectInstance *); // the page opened, or none
};
// The items of the main page (0) and the options page (1) in the order the highlight is compared with their rows.
std::span<const TitleMenuChoice> TitleMenuChoices(int32_t page);

} // namespace gml
