#pragma once

namespace gml {

class GMLObjectInstance;

// obj_credits_screen (object 572), the closing credits. Its create records
// chapter 15 as done, saves and requests "ACH_THE_END"; then fifteen entries
// (a role caption over a block of names) follow each other every 320 steps,
// and after the last a long thanks text scrolls up. Twenty-four drifting
// parts leave trails through two feedback surfaces. Escape, a pad skip button
// or (once the thanks text has scrolled through) a click closes it: the draw
// fades picture and music out and leaves through the chapter-title screen.

void obj_credits_screen_create(GMLObjectInstance *self,
                               GMLObjectInstance *other);
// Every 320 steps: the current entry starts fading out (its caption only when
// the next entry has another); after the last entry the thanks text rolls.
void obj_credits_screen_alarm0(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_credits_screen_step(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_credits_screen_mouse_global_left_pressed(GMLObjectInstance *self,
                                                  GMLObjectInstance *other);
void obj_credits_screen_keypress_escape(GMLObjectInstance *self,
                                        GMLObjectInstance *other);
void obj_credits_screen_draw(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
