#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The gamepad built-ins that the gamepad scripts call. Pads are taken with ToInt; a pad that the input mapper does
// not hold reads 0 and takes no rumble. Results are new values in the caller's result handle; the values passed
// over are released on return.

// 255 while the trigger is down, else 0: a trigger reads as a button. With the settings' trigger swap the
// shoulder button stands in for it.
void gamepad_left_trigger(GMLVarHandle& result, GMLVarHandle pad);
void gamepad_right_trigger(GMLVarHandle& result, GMLVarHandle pad);
// Stick axes times 32768, right and up positive. The right stick is always pad 0's, whatever pad is given.
void gamepad_left_thumb_x(GMLVarHandle& result, GMLVarHandle pad);
void gamepad_left_thumb_y(GMLVarHandle& result, GMLVarHandle pad);
void gamepad_right_thumb_x(GMLVarHandle& result, GMLVarHandle pad);
void gamepad_right_thumb_y(GMLVarHandle& result, GMLVarHandle pad);
// Int 1 while the button of the XInput flag is down, else 0; a mask that is not one button's flag tests none.
void gamepad_check_button(GMLVarHandle& result, GMLVarHandle pad, GMLVarHandle mask);
// Motor 0 (low frequency) := left / 65535 and motor 1 (high) := right / 65535, only when the settings allow
// rumble. Always false.
bool gamepad_set_rumble(const GMLVarHandle& pad, const GMLVarHandle& left, const GMLVarHandle& right);

} // namespace gml
