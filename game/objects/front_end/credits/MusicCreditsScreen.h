#pragma once

namespace gml {

class GMLObjectInstance;

// obj_music_credits_screen (object 543): over a rocking backdrop a caption
// slides in, nine music credit names burst outward letter by letter one after
// another, the caption slides out and letterbox bars close the picture; then
// (or at once on Escape or a pad skip button) the screen fades out, rewrites
// its marker files and goes back to room 1. The step renders all text into
// global.view_surface; the draw composes the picture and runs the closing.

void obj_music_credits_screen_create(GMLObjectInstance *self,
                                     GMLObjectInstance *other);
void obj_music_credits_screen_step(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
void obj_music_credits_screen_draw(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// Escape closes the screen (event_set_var67_true), in either input mode.
void obj_music_credits_screen_keypress_escape(GMLObjectInstance *self,
                                              GMLObjectInstance *other);

} // namespace gml
