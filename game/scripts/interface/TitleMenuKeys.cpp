/*
 * Handles the title menu's keys by reading and changing variables of the controller: the page
 * number in item_sprites, the highlighted row in menu_selection and each item's row in
 * hud_array_140. A handler first gives way to a registered fake, then tests its guards, then acts.
 * Up and down move the highlighted row, confirming looks that row up in a table of choices, and
 * leaving goes by the page number alone. A page must have filled the rows beforehand, because both
 * wrapping and choosing read them.
 */
#include "game/scripts/interface/TitleMenuKeys.h"

#include <string>

#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/scripts/game_flow/SettingsFiles.h"
#include "game/scripts/interface/DisplayScale.h"
#include "game/scripts/interface/TitleMenuPages.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/bridges/GMLCloudSync.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kVolumeStep = 0.01;

constexpr TitleMenuChoice kMainChoices[] = {
    {0, true, true, false, false, nullptr},
    {1, true, true, false, false, nullptr},
    {3, false, false, false, false, scr_title_menu_options_page},
    {4, true, false, true, false, nullptr},
    {2, true, false, true, false, nullptr},
};
constexpr TitleMenuChoice kOptionsChoices[] = {
    {2, false, false, false, true, nullptr},
    {0, true, false, false, false, nullptr},
    {1, false, false, false, false, scr_title_menu_volume_page},
    {3, true, false, true, false, nullptr},
    {4, false, false, false, false, scr_title_menu_display_scale_page},
};

// True means a fake has run in place of the script, so the caller must return without touching the
// menu.
bool RunFake(const char *name, GMLObjectInstance *self, GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor(name)) {
    (*fake)(self, other, {});
    return true;
  }
  return false;
}

bool Set(GMLObjectInstance *self, int32_t slot) { return Var(self, slot).ToReal() != 0; }
int32_t Page(GMLObjectInstance *self) { return Var(self, kSlot_item_sprites).ToInt(); }
void Play(const GMLVarHandle &sound) { sound_play(sound.ToSound()); }

// The moving keys' guard and common start; false when the key does nothing.
bool StartMove(GMLObjectInstance *self) {
  // A positive wait_timer turns the key away, and an accepted move sets it to 3, so the next move
  // has to wait until the timer is back at 0.
  if (Set(self, kSlot_menu_locked) || Var(self, kSlot_wait_timer).ToReal() > 0 || Set(self, kSlot_cloud_sync_busy))
    return false;
  Var(self, kSlot_wait_timer) = 3;
  Var(self, kSlot_menu_item_offset) = 0;
  return true;
}

// The largest row in use on the page (-1 when none), counted with self's loop_index.
double LargestRow(GMLObjectInstance *self) {
  // Hidden items have row -1 and so never raise the result: rows 0, 1, -1, 2, 3 give 3. On the
  // volume page the count is 1, so just item 0's row is read.
  double largest = -1;
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  i = 0;
  const int32_t count = Var(self, kSlot_menu_item_count).ToInt();
  for (int32_t pass = 0; pass < count; ++pass) {
    const double row = Var(self, kSlot_hud_array_140).Index(i.ToInt()).ToReal();
    if (row > largest)
      largest = row;
    i = i.ToInt() + 1;
  }
  return largest;
}

void DeleteSkipMarker() { file_delete(StoreFileName(u"\\skip")); }

// Carries out the first item of the table whose row is highlighted; false when none is.
bool Choose(GMLObjectInstance *self, GMLObjectInstance *other, std::span<const TitleMenuChoice> choices) {
  const double selection = Var(self, kSlot_menu_selection).ToReal();
  for (const TitleMenuChoice &choice : choices) {
    if (Var(self, kSlot_hud_array_140).Index(choice.item).ToReal() != selection)
      continue;
    if (choice.startsCloudSync)
      cloud_sync_start(self, other);
    if (choice.locks)
      Var(self, kSlot_menu_locked) = 1;
    if (choice.resetsNewGame)
      scr_reset_new_game(self, other);
    if (choice.deletesSkip)
      DeleteSkipMarker();
    if (choice.page)
      choice.page(self, other);
    Play(snd_76);
    // Stopping at the first match matters because a page function has by now rewritten the rows.
    // With switches 627 and 617 on and 777 off, main item 3 sits on row 2; the options page then
    // puts its own item 4 on row 2, so going on would match entry 4 and lock the menu.
    return true;
  }
  return false;
}

void ChangeVolume(GMLObjectInstance *self, double step) {
  if (Set(self, kSlot_menu_locked) || Var(self, kSlot_wait_timer).ToReal() > 0)
    return;
  // The delay is taken before the page is tested, so on other pages these keys also set wait_timer
  // and reset the offset.
  Var(self, kSlot_wait_timer) = 2;
  Var(self, kSlot_menu_item_offset) = 0;
  if (Page(self) != kVolumePage)
    return;
  GMLVarHandle &volume = Global(kGlobal_music_volume);
  if (Var(self, kSlot_menu_selection).ToReal() == 0) {
    if (step < 0 ? volume.ToReal() > 0 : volume.ToReal() < 1) {
      volume = volume + step;
      music_set_volume(1.0);
    }
  }
  // The product is often not whole in floating point (0.57 * 100 falls just short of 57), so it is
  // rounded before it becomes text.
  Var(self, kSlot_item_labels).Index(0) =
      GameText(kVolumeLabelText) + u" " + string(round(volume.ToReal() * 100)) + u"%";
}

} // namespace

std::span<const TitleMenuChoice> TitleMenuChoices(int32_t page) {
  if (page == kMainPage)
    return kMainChoices;
  if (page == kOptionsPage)
    return kOptionsChoices;
  return {};
}

void scr_title_menu_up(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (RunFake("scr_title_menu_up", self, other) || !StartMove(self))
    return;
  const double largest = LargestRow(self);
  GMLVarHandle &selection = Var(self, kSlot_menu_selection);
  // Rows are not item numbers: with rows 0, 1, -1, 2, 3, going up from row 0 lands on row 3, which
  // is item 4.
  if (selection.ToReal() > 0)
    selection = selection - 1;
  else
    selection = largest;
  Play(snd_74);
}

void scr_title_menu_down(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (RunFake("scr_title_menu_down", self, other) || !StartMove(self))
    return;
  const double largest = LargestRow(self);
  GMLVarHandle &selection = Var(self, kSlot_menu_selection);
  if (selection.ToReal() < largest)
    selection = selection + 1;
  else
    selection = 0;
  Play(snd_75);
}

void scr_title_menu_select(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (RunFake("scr_title_menu_select", self, other) || Set(self, kSlot_cloud_sync_busy))
    return;
  if (Page(self) == kMainPage) {
    // Choose plays the sound itself on a match, so this one is for a row without an item; the
    // options page stays silent in that case.
    if (!Choose(self, other, kMainChoices))
      Play(snd_76);
    return;
  }
  if (Page(self) == kOptionsPage) {
    Choose(self, other, kOptionsChoices);
    return;
  }
  if (Page(self) == kVolumePage) {
    // ChangeVolume has already written the global volume, so confirming and leaving this page end
    // alike: both save it and return to the options page.
    scr_save_volume_settings(self, other);
    Play(snd_76);
    scr_title_menu_options_page(self, other);
    return;
  }
  if (Page(self) == kDisplayScalePage) {
    Play(snd_76);
    scr_display_scale_save(self, other);
    scr_title_menu_options_page(self, other);
  }
}

void scr_title_menu_back(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (RunFake("scr_title_menu_back", self, other) || Set(self, kSlot_cloud_sync_busy) ||
      Set(self, kSlot_menu_locked))
    return;
  switch (Page(self)) {
  case kOptionsPage:
    scr_title_menu_main_page(self, other);
    break;
  case kVolumePage:
    scr_save_volume_settings(self, other);
    scr_title_menu_options_page(self, other);
    break;
  case kDisplayScalePage:
    // Cancelling comes first, while the adjuster still exists, because opening the options page
    // destroys it.
    scr_display_scale_cancel(self, other);
    scr_title_menu_options_page(self, other);
    break;
  default:
    return;
  }
  Play(snd_77);
}

void scr_title_volume_up(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!RunFake("scr_title_volume_up", self, other))
    ChangeVolume(self, kVolumeStep);
}

void scr_title_volume_down(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (!RunFake("scr_title_volume_down", self, other))
    ChangeVolume(self, -kVolumeStep);
}

} // namespace gml
