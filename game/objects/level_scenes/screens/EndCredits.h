#pragma once

namespace gml {

class GMLObjectInstance;

// obj_end_credits (object 755), the closing screen: in view 0 a sprite flies in
// from the left over colour bands with a trail of particles
// (obj_end_credits_part_756, object 756); in the other views the credits text
// rises from the room's bottom. Its creation records the game as finished. It
// ends after three minutes of current_time, on Escape or on a pad button,
// fades out with the music and goes to the mask room 67 (masks waiting) or
// restarts the game. The fades and the way out run in view 0's draw.

// Progress, marker file, save and achievement; the flight's start and the
// credits text.
void obj_end_credits_create(GMLObjectInstance *self, GMLObjectInstance *other);
// Pad skip, time limit, flight, trail, hover and the text's scroll.
void obj_end_credits_step(GMLObjectInstance *self, GMLObjectInstance *other);
// View 0: the sprite, the bands, the fades and the way out; other views: the
// text.
void obj_end_credits_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// Starts the finish, in keyboard mode and only once.
void obj_end_credits_key_press_escape(GMLObjectInstance *self,
                                      GMLObjectInstance *other);

// A trail particle's tint, random angle and animation.
void obj_end_credits_part_756_create(GMLObjectInstance *self,
                                     GMLObjectInstance *other);

} // namespace gml
