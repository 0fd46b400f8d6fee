#pragma once

namespace gml {

class GMLObjectInstance;

// obj_dialogue_box (object 68), the live conversation: scr_start_dialogue fills it; the left button (the pad's
// confirm in pad mode) shows the next pair or ends it, holding the right button (or the confirm) past 30 steps
// skips the rest. It draws nothing: the level controller and screen 312 draw its portrait and pair. Closing
// clears every obj_npc_66's talk indicator after a conversation with their portrait (sprite 172).

// delay 10, line 0, frame 0, the skip count 0, the portrait at 0.15 a step; in pad mode the latches cleared and
// the confirm latched, so a confirm held since before the box does not advance it.
void obj_dialogue_box_create(GMLObjectInstance* self, GMLObjectInstance* other);
// In pad mode the confirm: released clears the latch and the skip count, a fresh press advances (or closes), held
// counts to 30 then closes. Then the delay counts down and the portrait runs.
void obj_dialogue_box_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Mouse mode: counts the skip, closing past 30.
void obj_dialogue_box_global_right_button(GMLObjectInstance* self, GMLObjectInstance* other);
// Mouse mode, once the delay has run out: the next pair or the close; the delay armed again.
void obj_dialogue_box_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
// Mouse mode: the skip count starts over.
void obj_dialogue_box_global_right_release(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
