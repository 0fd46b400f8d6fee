#pragma once

namespace gml {

class GMLObjectInstance;

// Handler bodies of the rooms' static decor and of the scripted people, each bound to several objects.

// A decor frame chosen once: image_index := floor(random_real(3)) (frame 0, 1 or 2), image_speed := 0 so it stays.
void shared_create_random_frame(GMLObjectInstance* self, GMLObjectInstance* other);
// Half-seen moving decor: image_alpha := 0.6, image_speed := 0.25.
void shared_create_translucent_animated(GMLObjectInstance* self, GMLObjectInstance* other);
// A scripted person's first conversation: scr_start_dialogue(0) for the instance whose alarm 0 ran.
void shared_alarm0_start_dialogue(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
