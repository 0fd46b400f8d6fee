#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// obj_drag_drop_game (object 799): the letter puzzle the pause menu opens. A row of 16 slots spells a fixed word;
// the letters found hidden in the levels lie loose and are dragged onto the slots of their letter, where they
// become placed letters (LetterSlotsAndLetters.h). With 16 placed the puzzle is complete: the first completion ever
// grants ACH_THE_BOSS and saves, and the placed letters glow. Escape (or the pad's back) slides everything away
// and hands the pause menu back its selection. The game's own mask is the cursor's pick-up area.

// A slot of the row: its x from the row's left end, and its letter number (0 to 11).
struct LetterSlotRow {
    double offset;
    int32_t letter;
};

// The word, slot by slot in creation order: 340 px wide, letters 0, 2, 3 and 7 twice.
std::span<const LetterSlotRow> LetterGameWord();

// The 16 slots centred on view 0, the loose letters of the letters found (none when solved before: the reveal
// then starts after 30 steps), the glow surface, the pad cursor in the middle, the eye-for-details check.
void obj_drag_drop_game_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The reveal of a solved puzzle: a placed letter on the next slot, with sound 50, every 5 steps; none while
// leaving.
void obj_drag_drop_game_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad (back, grab and release, cursor), the leaving slide, the glow's growth, and at 16 placed letters the
// first completion and the glow painted into the surface.
void obj_drag_drop_game_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Picks the loose letter under the mouse (the later of overlapping ones), or lets a held one go; not in pad
// mode, not while leaving.
void obj_drag_drop_game_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
// Marks the held letter released (in_sight) and lets it go; not in pad mode.
void obj_drag_drop_game_global_left_release(GMLObjectInstance* self, GMLObjectInstance* other);
// Leaving, in either input mode, silently.
void obj_drag_drop_game_key_press_escape(GMLObjectInstance* self, GMLObjectInstance* other);
// The glow surface while complete, the cursor, and the black bars at the top and bottom.
void obj_drag_drop_game_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
