#pragma once

namespace gml {

class GMLObjectInstance;

// obj_chapter_select (object 176): the 22 chapters (ChapterTable.h) one at a time as a turning stack of sprite
// layers with two captions, and an info panel (first confirm) with the chapter's best score and grade, its mask and
// collectible icons and a two-way toggle that picks the chapter's column set. A second confirm enters an unlocked
// chapter after a fade-out; Esc or the pad's back leaves for room 1. The step paints the stack, the panel and the
// captions into global.view_surface; the draw composes the frame and ends the fade-out with the room change.

// State, the chapters' sprites and texts, how many can be chosen, the locked ones, the chapter to open on, ten
// pre-grown rays, alarm 0 (45).
void obj_chapter_select_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The pad, the repeat guard, the rebound keys, then the surface.
void obj_chapter_select_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The band, rays, surface, icons, fades (the end of the fade-out runs the chapter's entry) and the screen's finish.
void obj_chapter_select_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// Opens the panel, then enters an unlocked chapter (or refuses a locked one); no guard.
void obj_chapter_select_global_left_press(GMLObjectInstance *self, GMLObjectInstance *other);
// W and S: more or fewer layers; D and A: next or previous chapter, or the toggle while the panel is open. Each in
// keyboard mode, not leaving, the 3-step guard run out. Up, Down, Right and Left perform them.
void obj_chapter_select_key_press_w(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_chapter_select_key_press_s(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_chapter_select_key_press_d(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_chapter_select_key_press_a(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_chapter_select_key_press_up(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_chapter_select_key_press_down(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_chapter_select_key_press_right(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_chapter_select_key_press_left(GMLObjectInstance *self, GMLObjectInstance *other);
// Closes the panel, or leaves for room 1; no guard.
void obj_chapter_select_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *other);

// The stack, the panel and the captions painted into global.view_surface (made at the view's size when missing).
void ChapterSelectPaint(GMLObjectInstance *self);
// What the end of the fade-out does: room 1 when leaving, else the chapter's music and room.
void ChapterSelectFadeEnd(GMLObjectInstance *self);

} // namespace gml
