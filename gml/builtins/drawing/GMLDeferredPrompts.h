#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The button prompt that gamepad mode shows for a rotation: 0 up to 90 degrees, 1 from 90, 2 from 180, 3 from
// 270 and at -90 or below.
int32_t DeferredPromptFrame(double rotation);

// Queues sprite 184 (frame a0, at (a1, a2), scales a3 and a4, rotation a5, colour a6, alpha a7) to be drawn later
// in the frame, when the draw pass crosses below depth -99, above the room's ordinary instances. In gamepad mode
// a button prompt is queued before it, so it lies under it: the same place, scales, rotation, colour and alpha,
// its frame from the rotation, its sprite 1482 on the screens that ask for it (global.screen_value_627 1), else
// 1477 when a8 is 1 or (a8 undefined and global.menu_value_600 11), else 1479. Self and other are not used; the
// queue holds copies of the values as they are now.
void draw_sprite_ext_deferred(GMLObjectInstance* self, GMLObjectInstance* other, GMLVarHandle a0, GMLVarHandle a1,
                              GMLVarHandle a2, GMLVarHandle a3, GMLVarHandle a4, GMLVarHandle a5, GMLVarHandle a6,
                              GMLVarHandle a7, GMLVarHandle a8);

} // namespace gml
