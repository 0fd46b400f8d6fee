/*
 * Runs the input and state of a menu that shows one chapter at a time, from its setup to the room
 * change that ends it. Keyboard, rebound-key and pad input change instance variables: the
 * selection, the wanted layer count, the panel's phase and the toggle. The step event takes input
 * first and then paints the result into a surface. Confirming an unlocked chapter or backing out
 * sets menu_locked, which shuts out the keyboard moves and switches the drawing code to its
 * fade-out. When that fade has run down, the drawing code calls ChapterSelectFadeEnd, which
 * settles the music and the next room.
 */
#include "game/objects/level_control/ChapterSelect.h"

#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/level_control/MenuPadInput.h"
#include "game/objects/level_control/ChapterTable.h"
#include "game/objects/level_control/PauseMenu.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/scripts/interface/ChapterSelectKeys.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace chapter_select {

using menu_input::LeftStickY;
using menu_input::OnPress;
using menu_input::PadButton;
using menu_input::ReboundKeyPressed;

// The drawing file recognises a locked chapter by comparing its stored title with this same text,
// so both files must use one number.
constexpr int32_t kLockedTitle = 1314;
constexpr int32_t kKeyGuard = 3;
constexpr int32_t kRayAlarm = 45;
constexpr double kStartFacing = 90;
constexpr double kStackHeight = 0.53;
constexpr int32_t kFirstLayers = 16;
// Chapters 20 and 21 are opened by the create event, so the search for locked ones can stop here.
constexpr int32_t kLastProgressTested = 19;
constexpr int32_t kFirstAreaEnd = 15;   // unlocking it opens chapters 16..20
constexpr int32_t kExtraChapters = 20;  // the last chapter index without the marker file
constexpr int32_t kAllChapters = 21;
constexpr int32_t kPadUp = 1;
constexpr int32_t kPadDown = 2;
constexpr int32_t kPadStart = 5;
constexpr int32_t kKeyW = 'W';
constexpr int32_t kKeyS = 'S';
constexpr int32_t kKeyA = 'A';
constexpr int32_t kKeyD = 'D';
// Also the smallest layer count that S can leave.
constexpr int32_t kLayerStep = 8;




// The pad acts on presses, each control through its own latch, without the repeat guard.
void PadControls(GMLObjectInstance *self, GMLObjectInstance *other) {
  // Both buttons feed one condition and one latch, so they count as a single control.
  const bool confirm =
      PadButton(self, other, GMLVarHandle(kPadStart)) || PadButton(self, other, Global(kGlobal_menu_value_600));
  OnPress(self, confirm, kSlot_input_latch_a, [&] { shared_key_to_left_press(self, other); });
  OnPress(self, PadButton(self, other, Global(kGlobal_screen_value_621)), kSlot_input_latch_c,
          [&] { scr_chapter_select_back(self, other); });
  OnPress(self, scr_pad_menu_right(self, other).ToBool(), kSlot_input_latch_g,
          [&] { scr_chapter_select_next(self, other); });
  OnPress(self, scr_pad_menu_left(self, other).ToBool(), kSlot_input_latch_f,
          [&] { scr_chapter_select_previous(self, other); });
  // The threshold is used with both signs: a stick between -threshold and +threshold does nothing,
  // and only the buttons then move the layer count.
  const double threshold = Global(kGlobal_stick_threshold).ToReal();
  const bool up = LeftStickY(self, other) > threshold || PadButton(self, other, GMLVarHandle(kPadUp));
  OnPress(self, up, kSlot_input_latch_d, [&] { scr_chapter_select_offset_up(self, other); });
  const bool down = LeftStickY(self, other) < -threshold || PadButton(self, other, GMLVarHandle(kPadDown));
  OnPress(self, down, kSlot_input_latch_e, [&] { scr_chapter_select_offset_down(self, other); });
}


// The keys' guard: keyboard mode, not leaving, the guard run out; then it is armed again.
bool KeyAllowed(GMLObjectInstance *self) {
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (Global(kGlobal_gamepad_mode) == 1 || Var(self, kSlot_menu_locked) == 1 || wait > 0)
    return false;
  // Asking also arms the guard, so call this once per key and only when the key is to be acted on.
  // From 3, three step events count down to 0, and the third already lets a rebound key act
  // because the step lowers the guard before it reads those keys.
  wait = kKeyGuard;
  return true;
}

// Serves both D and A; `move` is the script for the wanted direction. The sprite is looked up from
// the selection, so that line has to stay after the call.
void ShowNeighbour(GMLObjectInstance *self, GMLObjectInstance *other,
                   void (*move)(GMLObjectInstance *, GMLObjectInstance *)) {
  if (!KeyAllowed(self))
    return;
  if (Var(self, kSlot_phase) == 1) {
    // The keyboard flips the toggle silently (the pad's scripts play their sounds).
    GMLVarHandle &toggle = Var(self, kSlot_menu_toggle);
    // This swaps 0 and 1, which relies on the create event starting the toggle at 0.
    toggle = 1 - toggle;
    return;
  }
  // menu_slide is the stack's rotation in degrees, so a chapter reached by key starts half a turn
  // round.
  Var(self, kSlot_menu_slide) = 180;
  move(self, other);
  Var(self, kSlot_sprite_index) = Var(self, kSlot_item_sprites).Index(Var(self, kSlot_menu_selection).ToInt());
}

bool Progress(int32_t chapter) { return *Global(kGlobal_level_progress).ReadIndex(chapter) == 1; }

} // namespace chapter_select

// Gives the step and draw events their starting values. The titles are filled in before the
// progress loop, because that loop overwrites the titles of locked chapters.
void obj_chapter_select_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  Var(self, kSlot_menu_slide) = 0;
  Var(self, kSlot_step_x) = 0;
  Var(self, kSlot_menu_toggle) = 0;
  // Stays 1 unless the confirmed row starts no music; ChapterSelectFadeEnd reads it to decide
  // whether to play the track.
  Var(self, kSlot_menu_flag_168) = 1;
  // Kept: the last two chapters are opened in memory only; nothing is saved here.
  Global(kGlobal_level_progress).Index(20) = 1;
  Global(kGlobal_level_progress).Index(21) = 1;
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  Var(self, kSlot_wait_timer) = 0;
  scr_reset_surfaces(self, other);

  const std::span<const ChapterRow> chapters = ChapterRows();
  for (int32_t i = 0; i < kChapterCount; ++i)
    Var(self, kSlot_item_sprites).Index(i) = *chapters[i].sprite;
  for (int32_t i = 0; i < kChapterCount; ++i)
    Var(self, kSlot_item_texts).Index(i) = GameText(kChapterTitleText + i);
  for (int32_t i = 0; i < kChapterCount; ++i)
    Var(self, kSlot_item_subtitles).Index(i) = GameText(kChapterSubtitleText + i);

  GMLVarHandle &last = Var(self, kSlot_menu_text_197);
  // The highest index that can be chosen: 15 while chapter 15 is locked, otherwise 20, or 21 when
  // the marker file is in the working directory.
  if (chapter_select::Progress(chapter_select::kFirstAreaEnd))
    last = file_exists(string(working_directory) + u"\\exposed.lvl") ? chapter_select::kAllChapters
                                                                       : chapter_select::kExtraChapters;
  else
    last = chapter_select::kFirstAreaEnd;

  GMLVarHandle &selection = Var(self, kSlot_menu_selection);
  selection = 0;
  // This is the wanted number of layers, while page_changed below is the number shown. Growing by
  // 0.25 a step, the stack needs 60 steps to get from 1 to 16.
  Var(self, kSlot_menu_item_offset) = chapter_select::kFirstLayers;
  Var(self, kSlot_page_changed) = 1;
  Var(self, kSlot_x) = view_wview.Index(0).ToReal() / 2;
  Var(self, kSlot_y) = view_hview.Index(0).ToReal() * chapter_select::kStackHeight;
  // The screen opens on the chapter before the last gap in the progress.
  GMLVarHandle &chapter = Var(self, kSlot_loop_index);
  // Each gap overwrites the selection, so the last one wins. With chapters 0 to 4 and 7 unlocked,
  // the gap at 5 selects 4 and the gap at 8 then selects 7. If no chapter is locked, the selection
  // stays 0.
  for (chapter = 0; chapter <= chapter_select::kLastProgressTested; chapter += 1) {
    const int32_t i = chapter.ToInt();
    if (*Global(kGlobal_level_progress).ReadIndex(i) == 0) {
      Var(self, kSlot_item_texts).Index(i) = GameText(chapter_select::kLockedTitle);
      if (i >= 1 && chapter_select::Progress(i - 1))
        selection = i - 1;
    }
  }
  Var(self, kSlot_sprite_index) = Var(self, kSlot_item_sprites).Index(selection.ToInt());
  Var(self, kSlot_menu_flag_185) = 0;
  Var(self, kSlot_facing) = chapter_select::kStartFacing;
  Var(self, kSlot_menu_locked) = 0;
  // The fade counter: 0 is fully faded, and the draw event raises it to 180 while menu_locked is
  // 0.
  Var(self, kSlot_pulse_angle) = 0;
  SeedMenuRays(self);
  Var(self, kSlot_alarm).Index(0) = chapter_select::kRayAlarm;
  Var(self, kSlot_phase) = 0;
}

void obj_chapter_select_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1)
    chapter_select::PadControls(self, other);
  GMLVarHandle &wait = Var(self, kSlot_wait_timer);
  if (wait > 0)
    wait -= 1;
  // A rebound key that is one of the screen's own keys arrives twice in a frame; the guard lets one act.
  const std::pair<int32_t, int32_t> rebound[] = {{kGlobal_key_up, chapter_select::kKeyW},
                                                 {kGlobal_key_down, chapter_select::kKeyS},
                                                 {kGlobal_key_left, chapter_select::kKeyA},
                                                 {kGlobal_key_right, chapter_select::kKeyD}};
  // Performing the letter's own event keeps the guard and limits in one place. If two rebound keys
  // go down together, the earlier in this list arms the guard and the later is ignored.
  for (const auto &[global, key] : rebound)
    if (chapter_select::ReboundKeyPressed(global))
      event_perform(self, other, eGMLEvent_KeyPress, key);
  // Painting comes last so that the surface already shows what this step's input changed.
  ChapterSelectPaint(self);
}

void obj_chapter_select_global_left_press(GMLObjectInstance *self, GMLObjectInstance *) {
  // Kept: neither the lock nor the pad mode is tested, so a confirm while leaving for room 1 still sets the
  // chapter's globals (the fade still ends in room 1).
  GMLVarHandle &phase = Var(self, kSlot_phase);
  // Phase 0 means the panel is closed, so the first confirm only opens it and a chapter is never
  // entered without its panel having been shown.
  if (phase == 0) {
    phase = 1;
    sound_play(snd_76.ToSound());
    return;
  }
  const int32_t chapter = Var(self, kSlot_menu_selection).ToInt();
  // A locked chapter changes nothing but the sound; the panel stays open.
  if (!chapter_select::Progress(chapter)) {
    sound_play(snd_78.ToSound());
    return;
  }
  // From here KeyAllowed refuses the keys and the draw event fades out instead of in.
  Var(self, kSlot_menu_locked) = 1;
  sound_play(snd_76.ToSound());
  const int32_t set = Var(self, kSlot_menu_toggle) == 1 ? 1 : 0;
  // ApplyChapterRow indexes its table without a check, so the range is tested here.
  if (chapter >= 0 && chapter < kChapterCount)
    ApplyChapterRow(self, chapter, set);
  // This has to follow ApplyChapterRow, which has just written global.chapter_room. Chapter 15 is
  // sent to room 18 instead of its own chapter room, 123.
  if (set == 1)
    Var(self, kSlot_chapter_target_room) = chapter == chapter_select::kFirstAreaEnd ? rm_18 : Global(kGlobal_chapter_room);
}

void obj_chapter_select_key_press_w(GMLObjectInstance *self, GMLObjectInstance *) {
  if (!chapter_select::KeyAllowed(self))
    return;
  GMLVarHandle &layers = Var(self, kSlot_menu_item_offset);
  // Only the target moves here; ChapterSelectPaint then brings the shown count along, taking 32
  // steps for 8 layers. The guard is armed even when the limit refuses the change.
  if (layers < sprite_get_number(Var(self, kSlot_sprite_index).ToSprite()))
    layers += chapter_select::kLayerStep;
}

void obj_chapter_select_key_press_s(GMLObjectInstance *self, GMLObjectInstance *) {
  if (!chapter_select::KeyAllowed(self))
    return;
  GMLVarHandle &layers = Var(self, kSlot_menu_item_offset);
  // Going down from 16 stops at 8, since 8 is not greater than the step, so the stack is never
  // emptied.
  if (layers > chapter_select::kLayerStep)
    layers -= chapter_select::kLayerStep;
}

void obj_chapter_select_key_press_d(GMLObjectInstance *self, GMLObjectInstance *other) {
  chapter_select::ShowNeighbour(self, other, scr_chapter_select_next);
}

void obj_chapter_select_key_press_a(GMLObjectInstance *self, GMLObjectInstance *other) {
  chapter_select::ShowNeighbour(self, other, scr_chapter_select_previous);
}

// The arrow keys hold no logic of their own: they perform the letter events and so share their
// guard.
void obj_chapter_select_key_press_up(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, chapter_select::kKeyW);
}

void obj_chapter_select_key_press_down(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, chapter_select::kKeyS);
}

void obj_chapter_select_key_press_right(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, chapter_select::kKeyD);
}

void obj_chapter_select_key_press_left(GMLObjectInstance *self, GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, chapter_select::kKeyA);
}

void obj_chapter_select_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *) {
  // Kept: no guard; during a chapter's fade-out with the panel open this only closes the panel.
  GMLVarHandle &phase = Var(self, kSlot_phase);
  if (phase == 1) {
    phase = 0;
    return;
  }
  // Marks the fade-out as leaving the menu, which keeps the music untouched and makes the fade end
  // in room 1.
  Var(self, kSlot_menu_flag_185) = 1;
  Var(self, kSlot_menu_locked) = 1;
}

void ChapterSelectFadeEnd(GMLObjectInstance *self) {
  if (Var(self, kSlot_menu_flag_185) == 1) {
    room = rm_1;
    return;
  }
  music_stop();
  // The fade-out has lowered the volume towards 0, so it is restored before the new track starts.
  music_set_volume(1);
  if (Var(self, kSlot_menu_flag_168) == 1)
    music_play_file(Var(self, kSlot_music_file));
  // The confirmed row's values are read only now, so they have to survive unchanged through the
  // fade-out.
  const GMLVarHandle &next =
      ChapterFadeRoom(Global(kGlobal_chapter_room), Var(self, kSlot_menu_toggle) == 1,
                      Var(self, kSlot_chapter_target_room), Var(self, kSlot_menu_selection).ToInt());
  room_goto(next.ToRoom());
}

} // namespace gml
