#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// obj_menu_part_61 (object 61): one light ray of the animated menu backgrounds.
// It only grows and dies; the controller of the screen draws every ray from its
// slide_progress (scale) and image_index (frame).

// slide_progress := 10 (5 in room 76), image_speed := 0, image_index :=
// random(1000).
void obj_menu_part_61_create(GMLObjectInstance *self, GMLObjectInstance *other);
// slide_progress *= 1.01, then destroyed once above 240 (the destroy waits for
// the frame's end, so the ray is still drawn in that frame).
void obj_menu_part_61_step(GMLObjectInstance *self, GMLObjectInstance *other);

// Alarm 0 of the menu controllers (objects 20, 176, 198): a new ray at self's
// position, and again in 45 steps.
void shared_menu_ray_alarm0(GMLObjectInstance *self, GMLObjectInstance *other);

// A ray's scale once grown for the steps (the start-up controller's pre-grown
// rays): multiplied by 1.01 once per step, as the step does, never by a power,
// so the result is the step's to the last bit.
void GrowMenuRay(GMLObjectInstance *ray, int32_t steps);

} // namespace gml
