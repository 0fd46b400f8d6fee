#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The questions the game asks of pad 0, each an int 1 or 0 for what is held in this frame (callers keep their
// own latches to make presses of them). Button numbers follow scr_pad_button_mask; the bindings live in globals
// 606 (pick-up), 665 (confirm) and 757 (attack); a binding that names no button holds nothing.

GMLVarHandle scr_pad_left_bumper_held(GMLObjectInstance* self, GMLObjectInstance* other);   // button 9
GMLVarHandle scr_pad_right_bumper_held(GMLObjectInstance* self, GMLObjectInstance* other);  // button 10
GMLVarHandle scr_pad_left_shoulder_held(GMLObjectInstance* self, GMLObjectInstance* other); // left trigger down
// Right stick click, right trigger or X.
GMLVarHandle scr_pad_right_trigger_held(GMLObjectInstance* self, GMLObjectInstance* other);
// Left bumper or B.
GMLVarHandle scr_pad_left_bumper_or_b_held(GMLObjectInstance* self, GMLObjectInstance* other);
// Left bumper or the pick-up binding.
GMLVarHandle scr_pad_left_bumper_or_pickup_held(GMLObjectInstance* self, GMLObjectInstance* other);
// Either bumper or the pick-up binding.
GMLVarHandle scr_pad_action_held(GMLObjectInstance* self, GMLObjectInstance* other);
// Start, the confirm binding or either bumper.
GMLVarHandle scr_pad_confirm_held(GMLObjectInstance* self, GMLObjectInstance* other);
// Right bumper or the attack binding.
GMLVarHandle scr_pad_attack_pressed(GMLObjectInstance* self, GMLObjectInstance* other);
// Right bumper alone.
GMLVarHandle scr_pad_attack_check(GMLObjectInstance* self, GMLObjectInstance* other);
// In gamepad mode only: the left stick past the threshold (global 605, strictly), the d-pad or the shoulder
// button of that side.
GMLVarHandle scr_pad_menu_left(GMLObjectInstance* self, GMLObjectInstance* other);
GMLVarHandle scr_pad_menu_right(GMLObjectInstance* self, GMLObjectInstance* other);
// One right-stick axis past the threshold (a diagonal within it on both axes is not).
GMLVarHandle scr_pad_right_stick_deflected(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
