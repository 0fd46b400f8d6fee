/*
 * Lays out the title menu's pages in the controller's variables and maps a confirmed row to a
 * room. The main and options pages take default rows from a table, let global switches move or
 * hide items, and write the labels last, since a label is stored under the row its item ended on.
 * The other two pages leave hud_array_140 as it was and set just a count. The room change reads
 * the same rows and selection, so it must run before another page is laid out.
 */
#include "game/scripts/interface/TitleMenuPages.h"

#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kItems = 5;
constexpr TitleMenuItem kMainItems[kItems] = {{1497, 0}, {1498, 1}, {1815, 2}, {1500, 3}, {1869, -1}};
constexpr TitleMenuItem kOptionsItems[kItems] = {{1505, 0}, {1506, 1}, {1753, 2}, {1664, 3}, {1871, -1}};
// Item 1's label once the first chapters are all complete.
constexpr int32_t kAllChaptersLabel = 1499;
constexpr int32_t kChapters = 20;

bool RunPageFake(const char *name, GMLObjectInstance *self, GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor(name)) {
    (*fake)(self, other, {});
    return true;
  }
  return false;
}

bool On(int32_t global) { return Global(global).ToReal() != 0; }
GMLVarHandle Row(GMLObjectInstance *self, int32_t item) { return Var(self, kSlot_hud_array_140).Index(item); }

void FillRows(GMLObjectInstance *self, const TitleMenuItem (&items)[kItems]) {
  for (int32_t item = 0; item < kItems; ++item)
    Row(self, item) = items[item].row;
  Var(self, kSlot_menu_item_count) = kItems;
}

void LabelItem(GMLObjectInstance *self, int32_t item, int32_t label) {
  const GMLVarHandle row = Row(self, item);
  // A hidden item has no row; without this test its label would go to index -1.
  if (row.ToReal() >= 0)
    Var(self, kSlot_item_labels).Index(row.ToInt()) = GameText(label);
}

// The run of complete chapters from the first on, counted in loop_index.
bool AllChaptersComplete(GMLObjectInstance *self) {
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  i = 0;
  for (int32_t pass = 0; pass < kChapters; ++pass) {
    // The index moves on only past a complete chapter, so the first incomplete one is tested again
    // in the remaining passes. If that is index 7, the count stays at 7 and falls short of 20.
    if (Global(kGlobal_level_progress).Index(i.ToInt()).ToReal() == 1)
      i = i.ToInt() + 1;
  }
  return i.ToReal() >= kChapters;
}

bool Highlighted(GMLObjectInstance *self, int32_t item) {
  return Var(self, kSlot_menu_selection).ToReal() == Row(self, item).ToReal();
}

} // namespace

std::span<const TitleMenuItem> TitleMenuItems(int32_t page) {
  if (page == kMainPage)
    return kMainItems;
  if (page == kOptionsPage)
    return kOptionsItems;
  return {};
}

void scr_title_menu_main_page(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  if (RunPageFake("scr_title_menu_main_page", self, other))
    return;
  FillRows(self, kMainItems);
  if (On(kGlobal_screen_value_627)) {
    if (On(kGlobal_game_flag_777)) {
      Row(self, 4) = 4;
    } else {
      // With 777 off, item 2 is hidden and the later items close the gap, giving rows 0, 1, -1, 2,
      // 3. With 777 on, all five show on rows 0 to 4.
      Row(self, 2) = -1;
      Row(self, 3) = 2;
      Row(self, 4) = 3;
    }
  }
  Var(self, kSlot_menu_selection) = 0;
  LabelItem(self, 0, kMainItems[0].label);
  if (Row(self, 1).ToReal() >= 0) {
    LabelItem(self, 1, kMainItems[1].label);
    if (AllChaptersComplete(self))
      LabelItem(self, 1, kAllChaptersLabel);
    Var(self, kSlot_loop_index) = 0;
  }
  for (int32_t item = 2; item < kItems; ++item)
    LabelItem(self, item, kMainItems[item].label);
  Var(self, kSlot_item_sprites) = kMainPage;
  Var(self, kSlot_menu_selection) = 0;
}

void scr_title_menu_options_page(GMLObjectInstance *self,
                                 GMLObjectInstance *other) {
  if (RunPageFake("scr_title_menu_options_page", self, other))
    return;
  FillRows(self, kOptionsItems);
  if (On(kGlobal_screen_value_627)) {
    Row(self, 3) = -1;
    Row(self, 2) = -1;
  }
  // This has to follow the test of 627, because it gives items 2 and 3 their rows back: with both
  // switches on the rows are 0, 1, 3, 4, 2.
  if (On(kGlobal_game_flag_617)) {
    Row(self, 4) = 2;
    Row(self, 2) = 3;
    Row(self, 3) = 4;
  }
  Var(self, kSlot_item_sprites) = kOptionsPage;
  Var(self, kSlot_menu_selection) = 0;
  for (int32_t item = 0; item < kItems; ++item)
    LabelItem(self, item, kOptionsItems[item].label);
  // Confirming and leaving the display-scale page both lead here, so its adjuster goes away
  // whichever way the player left.
  With(obj_display_scale_screen, [](GMLObjectInstance *adjuster) { instance_destroy(adjuster); });
}

void scr_title_menu_volume_page(GMLObjectInstance *self,
                                GMLObjectInstance *other) {
  if (RunPageFake("scr_title_menu_volume_page", self, other))
    return;
  Var(self, kSlot_item_sprites) = kVolumePage;
  Var(self, kSlot_menu_selection) = 0;
  // The options page left item 0 on row 0, so with a count of 1 the up and down keys find 0 as the
  // largest row and the highlight stays put.
  Var(self, kSlot_menu_item_count) = 1;
  Var(self, kSlot_item_labels).Index(0) =
      GameText(kVolumeLabelText) + u" " + string(round(Global(kGlobal_music_volume).ToReal() * 100)) + u"%";
}

void scr_title_menu_display_scale_page(GMLObjectInstance *self,
                                       GMLObjectInstance *other) {
  if (RunPageFake("scr_title_menu_display_scale_page", self, other))
    return;
  Var(self, kSlot_item_sprites) = kDisplayScalePage;
  Var(self, kSlot_menu_selection) = 0;
  GMLVarHandle adjuster;
  instance_create(adjuster, 0, 0, obj_display_scale_screen.ToObject());
  Var(self, kSlot_menu_item_count) = 0;
}

void scr_title_menu_goto_room(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  if (RunPageFake("scr_title_menu_goto_room", self, other))
    return;
  const int32_t page = Var(self, kSlot_item_sprites).ToInt();
  if (page == kMainPage) {
    // Comparing by item follows the switches: with rows 0, 1, -1, 2, 3 a selection of 3 means item
    // 4. A hidden item's -1 matches no selection of 0 or more, and without a match the room is
    // left as it is.
    if (Highlighted(self, 1))
      room = rm_76;
    if (Highlighted(self, 2))
      room = rm_169;
    if (Highlighted(self, 4))
      room = rm_125;
  } else if (page == kOptionsPage) {
    if (Highlighted(self, 0))
      room = rm_79;
    if (Highlighted(self, 3))
      room = rm_125;
  }
}

} // namespace gml
