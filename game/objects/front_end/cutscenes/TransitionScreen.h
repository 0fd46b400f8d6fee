#pragma once

namespace gml {

class GMLObjectInstance;

// obj_transition_screen (object 155), the screen before the next part of the
// game: it fades in, types the two texts of global.chapter_titles one
// character every ten frames with a click and a glow, dims each finished title,
// then fades out, starts the destination's track and goes to global.next_room.
// Thirty light particles drift in the band behind the text. Everything runs in
// the draw; no input is read.

void obj_transition_screen_create(GMLObjectInstance *self,
                                  GMLObjectInstance *other);
void obj_transition_screen_draw(GMLObjectInstance *self,
                                GMLObjectInstance *other);

} // namespace gml
