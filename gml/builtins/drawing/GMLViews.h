#pragma once

namespace gml {

// Projections of a draw event of its own and the pointer in window pixels (GMLViewHooks).

// The current render target's camera shows the room rectangle (x, y)..(x + w, y + h), turned by angle degrees
// about its centre, until the calling instance's draw ends (the room's view is then set again). Sprites batched
// before the call are drawn first. Every argument is narrowed to a 32-bit float.
void d3d_set_projection_ortho(double x, double y, double w, double h, double angle);
// The same with the height truncated and the width made 16:9 of it (truncated); the given width is not used.
void d3d_set_projection_ortho_widescreen(double x, double y, double w, double h, double angle);
// The pointer's x (y) in pixels of a window that the shown picture filled (through the letterbox, so that it names
// what is drawn under the pointer), clamped to 0..the window's width (height), compared as signed ints.
double window_mouse_get_x();
double window_mouse_get_y();

} // namespace gml
