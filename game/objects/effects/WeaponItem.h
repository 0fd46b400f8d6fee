#pragma once

namespace gml {

class GMLObjectInstance;

// obj_pickup_231: a weapon lying in the room that a right release over it takes, arming every player at once; it
// stays, drawn flat in its taken frame. In room 78 the untaken item glows and a marker bobs above it.
void obj_pickup_231_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_231_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Needs an obj_player or a 67, an overlapping player and the untaken frame: sprite 22, delay_timer 10, frame 1,
// sound 9.
void obj_pickup_231_mouse57(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_231_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
