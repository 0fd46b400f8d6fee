#pragma once

namespace gml {

class GMLObjectInstance;

// Handler bodies that several objects of the scenes and screens share.

// menu_locked := 1: the screen is leaving and ignores input from now on.
void event_set_var67_true(GMLObjectInstance *self, GMLObjectInstance *other);
// A global left press performs self's own key press Enter (looked up for self's
// object at the click, so each object runs its own Enter handler, or nothing
// when it has none), with the self and other it received.
void shared_left_press_to_enter(GMLObjectInstance *self,
                                GMLObjectInstance *other);
// The slow animation of the scene props and decor (image_speed := 0.15). The
// world's shared_create_slow_animation (0.2) is a different body of the same
// name; this one is known by the first object that uses it.
void obj_scene_192_create(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
