#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The overlay of the dialogue levels, drawn in screen space of the view's size on a level controller instance
// (self): the dialogue panel with its letterbox bars, portrait and two text lines, the fade in and out with its
// end-of-fade action, and the title card. obj_level_controller_69 draws it on itself; obj_screen_312 runs it on
// every obj_level_controller_311. What the two do differently is a row.
struct DialogueOverlayRow {
  int32_t owner; // the object whose draw runs the overlay
  // With the dialogue gone the closing runs, and the bars are drawn, only while the bars are above this.
  double barsClosedAt;
  // With the dialogue gone and the panel out, the bars shrink by 2.5 a frame (else they stay).
  bool barsShrinkWithoutPanel;
  // The end of the fade-out draws one last black rectangle before its action.
  bool lastRectangleAtZero;
  // The room change stops the music in room 131.
  bool room131MusicStop;
  // The checkpoint reload clears the surfaces first.
  bool clearSurfacesBeforeLoad;
  // The title card's text: this localised text, or 0 for the texts of the eight title-card rooms (other rooms
  // keep title_text).
  int32_t titleCardText;
};
std::span<const DialogueOverlayRow> DialogueOverlayRows();
const DialogueOverlayRow &DialogueOverlayOf(int32_t owner);

// A room with its own title card text.
struct TitleCardRow {
  const GMLVarHandle *room;
  int32_t text;
};
std::span<const TitleCardRow> TitleCardRows();

// The panel, bars, portrait and text while an obj_dialogue_box exists (the text only while the bars are exactly
// 45), else the closing: the panel out by 10 a frame, then the bars down to barsClosedAt.
void DrawDialoguePanel(GMLObjectInstance *self, const DialogueOverlayRow &row);
// One frame of the fade: in by 5 (1 with screen_flag_229) up to 180, where the slow flag and the title card end;
// out by 10 while menu_locked, the music following when a restart or a music switch is asked; at 0 or below
// menu_locked returns to 0 and the action runs: the game restarted (menu_flag_185), the room changed to
// target_room (menu_room_151, with music_file when menu_flag_168), or the checkpoint reloaded.
void RunDialogueFade(GMLObjectInstance *self, GMLObjectInstance *other, const DialogueOverlayRow &row);
// While menu_flag_322: title_text from the row, then the text at the centre in gray and white, its alpha 1 at the
// start of the fade-in and 0 at its end.
void DrawTitleCard(GMLObjectInstance *self, const DialogueOverlayRow &row);

} // namespace gml
