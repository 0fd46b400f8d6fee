/*
 * Opens the pause from a level and moves through the pause menu. Opening freezes the level behind
 * a captured frame and requests the menu's room. In the menu, the up and down scripts change
 * menu_selection and step over unavailable items, while select and back act on it. They share
 * three variables of the menu: mode, phase and menu_locked, which decide whether a press counts. A
 * registered fake replaces a script's whole body.
 */
#include "game/scripts/interface/PauseScripts.h"

#include <string>

#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLPauseMenuRestart.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pause_scripts {

// The slide must equal this exactly; a progress of 179 does not open the pause.
constexpr int32_t kSlideComplete = 180;
constexpr int32_t kLastItem = 3;
constexpr int32_t kPuzzleItem = 1;
constexpr int32_t kRestartItem = 2;

void OpenPauseMenu(GMLObjectInstance* self)
{
    if (!(Var(self, kSlot_menu_locked) == 0 && Var(self, kSlot_slide_progress) == kSlideComplete))
        return;
    // Persistent players would follow the room change into the pause room. Kept: nothing here makes them
    // persistent again.
    if (instance_exists(obj_player_parent) && FirstInstanceValue(obj_player_parent, kSlot_persistent) == 1)
        With(obj_player_parent, [](GMLObjectInstance* player) { Var(player, kSlot_persistent) = 0; });
    // Remembered before the room is changed below, since afterwards the level's room could no
    // longer be read here.
    Global(kGlobal_room_before_pause) = room;
    // Applies to the current room, so it must be set while that is still the level.
    room_persistent = 1;
    const std::u16string capture = string(working_directory) + u"\\pause.bmp";
    // The capture comes before the room change so that it shows the level, and before sprite_add,
    // which looks it up under the same name.
    screen_save(capture);
    Global(kGlobal_pause_background).SetSprite(sprite_add(capture));
    room = rm_68;
}

// While this holds, up and down return before the highlight moves or a sound plays.
bool ListIdle(GMLObjectInstance* self) { return Var(self, kSlot_mode) == 0 || Var(self, kSlot_menu_locked) == 1; }

// Item 1 is unavailable while saved_solid is 1, item 2 in the level of room 1.
bool PuzzleUnavailable(GMLObjectInstance* self) { return Var(self, kSlot_saved_solid) == 1; }
bool RestartUnavailable() { return Global(kGlobal_last_room) == rm_1; }

// Shared by select and back. The global is set at once, but mode becomes 0 only when
// menu_amount_257 is at least 1; at 0.5 the menu stays in its mode.
void AskToResume(GMLObjectInstance* self)
{
    Global(kGlobal_pause_resume) = 1;
    // Before the menu has fully appeared only the wish is kept.
    if (Var(self, kSlot_menu_amount_257) >= 1)
        Var(self, kSlot_mode) = 0;
}

} // namespace pause_scripts
} // namespace

void scr_open_pause_menu(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_open_pause_menu", self, other))
        pause_scripts::OpenPauseMenu(self);
}

void scr_open_pause_menu_alt(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_open_pause_menu_alt", self, other))
        pause_scripts::OpenPauseMenu(self);
}

void scr_pause_menu_up(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pause_menu_up", self, other) || pause_scripts::ListIdle(self))
        return;
    // A reference, so the steps below write straight into the menu's selection.
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    if (selection > 0)
        selection = selection - 1;
    else
        selection = pause_scripts::kLastItem;
    // Restart first, then the puzzle: moving up from 3 over both reaches 0.
    if (selection == pause_scripts::kRestartItem && pause_scripts::RestartUnavailable())
        selection = pause_scripts::kPuzzleItem;
    // Also handles a plain step from 2 to 1, and the 1 that the restart skip may just have
    // produced: 3, 2, 1, 0 in a single press.
    if (selection == pause_scripts::kPuzzleItem && pause_scripts::PuzzleUnavailable(self))
        selection = 0;
    sound_play(snd_74.ToSound());
}

void scr_pause_menu_down(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pause_menu_down", self, other) || pause_scripts::ListIdle(self))
        return;
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    if (selection < pause_scripts::kLastItem)
        selection = selection + 1;
    else
        selection = 0;
    // The puzzle first, then restart: moving down from 0 over both reaches 3.
    if (selection == pause_scripts::kPuzzleItem && pause_scripts::PuzzleUnavailable(self))
        selection = pause_scripts::kRestartItem;
    // Also handles a plain step from 1 to 2. The wrap from 3 to 0 meets neither skip, as item 0 is
    // always available.
    if (selection == pause_scripts::kRestartItem && pause_scripts::RestartUnavailable())
        selection = pause_scripts::kLastItem;
    sound_play(snd_74.ToSound());
}

void scr_pause_menu_select(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A nonzero phase ends the call before the sound, unlike the back script, which still plays
    // its own.
    if (GMLStubRegistry::RunFake("scr_pause_menu_select", self, other) || !(Var(self, kSlot_phase) == 0))
        return;
    // Each test reads the selection anew.
    if (Var(self, kSlot_menu_selection) == 0 && Var(self, kSlot_menu_locked) == 0)
        pause_scripts::AskToResume(self);
    // Phase 1 makes further select presses return at the top and keeps back from asking to resume,
    // for as long as it stays nonzero.
    if (Var(self, kSlot_menu_selection) == pause_scripts::kPuzzleItem) {
        Var(self, kSlot_mode) = 2;
        Var(self, kSlot_phase) = 1;
    }
    if (Var(self, kSlot_menu_selection) == pause_scripts::kRestartItem)
        pause_menu_restart_level(self, other);
    // Quitting counts only in mode 1. The lock then stops the highlight through ListIdle and
    // blocks resuming by select.
    if (Var(self, kSlot_menu_selection) == pause_scripts::kLastItem && Var(self, kSlot_mode) == 1)
        Var(self, kSlot_menu_locked) = 1;
    sound_play(snd_76.ToSound());
}

void scr_pause_menu_back(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pause_menu_back", self, other))
        return;
    // The phase guards only the wish to resume; the sound below lies outside the test.
    if (Var(self, kSlot_phase) == 0)
        pause_scripts::AskToResume(self);
    sound_play(snd_77.ToSound());
}

} // namespace gml
