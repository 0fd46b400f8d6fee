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

} // namespace gml
