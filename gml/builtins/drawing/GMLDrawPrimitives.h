#pragma once

#include <cstdint>

namespace gml {

class GMLColour;

// Immediate-mode drawing: clearing the current render target, the current colour, alpha and blend mode, and
// filled shapes. Nothing is kept here: the host's shape manager and application hold the state
// (GMLDrawPrimitiveHooks). Reals are narrowed to 32-bit floats; a null colour reads as black, as an undefined
// value's colour does. Shapes given colours pair each with the current alpha.

// The current render target cleared to (r, g, b) with alpha a (as a 32-bit float). A null colour does nothing.
// The result is not used by the game: always 0.
int32_t draw_clear_alpha(const GMLColour* colour, double alpha);
// The same with alpha 0.
int32_t draw_clear(const GMLColour* colour);

// 0 normal, 1 additive, 2 subtractive; the sprite batch is flushed first so that earlier sprites keep the old
// blend. Any other mode changes nothing and flushes nothing. The result is not used by the game: always true.
bool draw_set_blend_mode(int32_t mode);
// The current colour; the alpha stays.
void draw_set_color(const GMLColour* colour);
// The current alpha, unclamped.
void draw_set_alpha(double alpha);

// The rectangle between two opposite corners, in whichever order they come.
void draw_rectangle(double x1, double y1, double x2, double y2);
// Corners c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left.
void draw_rectangle_color(double x1, double y1, double x2, double y2, const GMLColour* c1, const GMLColour* c2,
                          const GMLColour* c3, const GMLColour* c4);
// A line of width w lies wholly on the left of the direction from (x1, y1) to (x2, y2) on screen (y growing
// downwards), not centred on it. Ends that coincide draw nothing.
void draw_line_color(double x1, double y1, double x2, double y2, const GMLColour* c1, const GMLColour* c2);
void draw_line_width_color(double x1, double y1, double x2, double y2, double w, const GMLColour* c1,
                           const GMLColour* c2);
// Filled circles: c1 at the centre, c2 at the rim; the plain one in the current colour. The result of
// draw_circle is not used by the game: always 0.
int32_t draw_circle(double x, double y, double r);
void draw_circle_color(double x, double y, double r, const GMLColour* c1, const GMLColour* c2);
void draw_triangle_color(double x1, double y1, double x2, double y2, double x3, double y3, const GMLColour* c1,
                         const GMLColour* c2, const GMLColour* c3);

} // namespace gml
