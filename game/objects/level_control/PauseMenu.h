#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// obj_pause_menu (object 171), the one instance of the pause room (room 68), which a level controller enters after
// saving the room it leaves (global.room_before_pause) and a screenshot (the sprite global.pause_background). Four
// items: 0 resume, 1 the drag-and-drop mini-game (obj_drag_drop_game, 799), 2 restart the level, 3 quit. `mode` is 1
// open, 0 closing, 2 mini-game; `menu_locked` 1 runs the quit fade. The step paints title and items into
// global.view_surface; the draw composes the frame over the screenshot and runs the opening, closing and quit.

// Captions, item 1's availability (saved_solid), the view surface cleared, the achievement progress saved.
void obj_pause_menu_create(GMLObjectInstance *self, GMLObjectInstance *other);
// Repeat guard, the pad, the rebound up and down keys, the platform update, then the menu surface with the slide
// state between its preparation and the title and items.
void obj_pause_menu_step(GMLObjectInstance *self, GMLObjectInstance *other);
// Opening and closing (the return to the saved room), the backdrop, the menu surface, the quit fade, the music's
// ducking, the overlay, the vignette and the bars.
void obj_pause_menu_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// Confirms the highlighted item, in keyboard mode.
void obj_pause_menu_global_left_press(GMLObjectInstance *self, GMLObjectInstance *other);
// W and S move the highlight (not closing, not quitting, the 3-step guard run out); Up and Down perform them.
void obj_pause_menu_key_press_w(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_pause_menu_key_press_s(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_pause_menu_key_press_up(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_pause_menu_key_press_down(GMLObjectInstance *self, GMLObjectInstance *other);
// Asks to resume, in keyboard mode, unless the mini-game is on.
void obj_pause_menu_key_press_escape(GMLObjectInstance *self, GMLObjectInstance *other);

// A key press that performs self's own global left press (Enter and Space of the menus), with the same self and
// other.
void shared_key_to_left_press(GMLObjectInstance *self, GMLObjectInstance *other);

// The menu surface's content: title and items painted into global.view_surface (made at the view's size when it is
// missing), with the slide state run between the surface's preparation and the painting.
void PauseMenuPaint(GMLObjectInstance *self);
// The slide state of one step: slide_angle and speed_factor, and the mini-game made once the items have left.
void PauseMenuSlide(GMLObjectInstance *self);
// Whether item 1 (the mini-game) and item 2 (restart) can be chosen; unavailable items are skipped and greyed.
bool PauseItemAvailable(GMLObjectInstance *self, int32_t item);

} // namespace gml
