#pragma once

namespace gml {

class GMLObjectInstance;

// What a press of the pad does on the screens and the dialogue box in gamepad mode (the callers keep the edge
// latches); self is the screen.

// The dialogue box's next line, or its end (sprite 172's person stops showing the talk indicator).
void scr_pad_dialogue_advance(GMLObjectInstance* self, GMLObjectInstance* other);
// List screen 750: the highlight toggles between its two choices (from none to choice 1).
void scr_pad_list_toggle_750(GMLObjectInstance* self, GMLObjectInstance* other);
// List screens 750 and 814: the chosen entry, the next line or page, or the end; presses within the delay are
// ignored.
void scr_pad_list_confirm_750(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_list_confirm_814(GMLObjectInstance* self, GMLObjectInstance* other);
// The confirm bodies of the two conversation screens, shared with their mouse presses (which test the mode first).
void ReplyScreenConfirm(GMLObjectInstance* self, GMLObjectInstance* other);
void TalkScreenConfirm(GMLObjectInstance* self);
// Leaving the credits, the end credits (their closing frame), screen 138 (once its progress is full) and the
// results screen (once it accepts leaving).
void scr_pad_credits_exit(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_end_credits_exit(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_confirm_screen_138(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_results_confirm(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
