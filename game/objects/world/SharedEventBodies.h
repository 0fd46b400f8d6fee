#pragma once

namespace gml {

class GMLObjectInstance;

// Event bodies that many objects share through their event-table rows.

// image_speed := 0.2 (a real): the create of slowly animated decor, and the alarm 0 that starts a resting enemy's
// idle cycle.
void shared_create_slow_animation(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
