#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// obj_display_scale_screen (object 873): the adjustment page of the
// display-scale option. The options scripts make it, copy the scale back from
// it on cancel and remove it; while it lives Up and Down (or the pad's
// shoulders and d-pad sides) move global.display_scale by 0.01 within (0.85,
// 1], and its draw shows the accept/back prompt and four markers at the middles
// of the view's edges.

// scene_value_522 := the scale the page started from.
void obj_display_scale_screen_create(GMLObjectInstance *self,
                                     GMLObjectInstance *other);
// In gamepad mode only: each pad input performs its key press once per hold.
void obj_display_scale_screen_step(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// The prompt and the edge markers, then view 0's projection back.
void obj_display_scale_screen_draw(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// Up: the scale 0.01 larger while it stays at most 1 (sound 74).
void obj_display_scale_screen_key_press_up(GMLObjectInstance *self,
                                           GMLObjectInstance *other);
// Down: the scale 0.01 smaller while it stays above 0.85 (sound 75).
void obj_display_scale_screen_key_press_down(GMLObjectInstance *self,
                                             GMLObjectInstance *other);

// A pad input of the page: the shoulder button, looked at first, and the d-pad
// side, looked at only while the shoulder is not held; the latch that keeps a
// hold to one press; the key press it performs.
struct DisplayScalePadRow {
  int32_t shoulder;
  int32_t dpad;
  int32_t latchSlot;
  int32_t key;
};
std::span<const DisplayScalePadRow> DisplayScalePadRows();

} // namespace gml
