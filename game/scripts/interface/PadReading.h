#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The program's one way to the pad: each read forwards to its gamepad built-in and returns its value unchanged,
// polled once per frame by the engine. A missing pad reads 0 everywhere and takes no rumble.

// Names the pad extension's ten functions. The definitions load nothing; globals 731-740 stay undefined.
void scr_pad_define_functions(GMLObjectInstance* self, GMLObjectInstance* other);
// Rumble to the pad's two motors (0..65535 each), sent only while the settings allow it. Int 0.
GMLVarHandle scr_pad_set_rumble(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad,
                                const GMLVarHandle& left, const GMLVarHandle& right);
// 255 while the trigger is down, else 0 (the settings' trigger swap reads the shoulder button instead).
GMLVarHandle scr_pad_left_trigger(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
GMLVarHandle scr_pad_right_trigger(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
// The sticks, about -32768..32768, right and up positive. The right stick is always pad 0's.
GMLVarHandle scr_pad_left_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
GMLVarHandle scr_pad_left_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
GMLVarHandle scr_pad_right_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
GMLVarHandle scr_pad_right_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad);
// Int 1 while the pad holds the button of the XInput mask, else 0 (any other mask: 0).
GMLVarHandle scr_pad_check_button(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad,
                                  const GMLVarHandle& mask);
// The XInput mask of a button number (truncated): 1 to 10 the masks 1 to 512, 11 to 14 the masks 4096 to 32768;
// undefined for any other number.
GMLVarHandle scr_pad_button_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& button);

} // namespace gml
