#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The pages by their number in item_sprites.
enum TitleMenuPage : int32_t { kMainPage = 0, kOptionsPage = 1, kVolumePage = 2, kDisplayScalePage = 3 };
// The volume item's label, followed by the percentage.
inline constexpr int32_t kVolumeLabelText = 1509;

// The title menu's pages, run with the title controller as self. A page sets item_sprites (the page),
// hud_array_140 (the row of each item, -1 hidden), menu_item_count, menu_selection 0 and the labels of its shown
// rows; rows without an item keep the labels an earlier page left.

// The main page: items 0-3 on rows 0-3, item 4 hidden, then the switches 627 and 777; item 1 reads 1499 once the
// first 20 chapters are complete (counted with loop_index, 0 after).
void scr_title_menu_main_page(GMLObjectInstance *self,
                              GMLObjectInstance *other);
// The options page (switches 627 and 617); removes every display-scale adjuster.
void scr_title_menu_options_page(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// The volume page: one item, labelled with text 1509 and the rounded percentage; the order array is kept.
void scr_title_menu_volume_page(GMLObjectInstance *self,
                                GMLObjectInstance *other);
// The display-scale page: no items; creates the adjuster at the room's origin.
void scr_title_menu_display_scale_page(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
// Changes room for the confirmed item of the main or options page (main item 0 is the draw event's own case).
void scr_title_menu_goto_room(GMLObjectInstance *self,
                              GMLObjectInstance *other);

// One item of the main or options page: its label and its row before the switches (-1 hidden).
struct TitleMenuItem {
  int32_t label;
  int32_t row;
};
// The five items of page 0 (main) or 1 (options); empty for any other page.
std::span<const TitleMenuItem> TitleMenuItems(int32_t page);

} // namespace gml
