#pragma once

#include "gml/runtime/values/GMLColour.h"

namespace gml {

// The colour built-ins. Components in arguments are 0 to 255, as GML writes them; the readers give the stored
// 0-to-1 reals. Nothing is clamped.

GMLColour make_color_rgb(int red, int green, int blue);
// Hue, saturation and value 0 to 255 each; a hue of 255 is 360 degrees, which counts as 0 (red).
GMLColour make_color_hsv(int hue, int saturation, int value);
// c1 x (1 - a) + c2 x a, after the game's normalisation of the amount: 1 < a < 2 gives 1, |a| >= 2 loses its
// whole part (2.25 gives 0.25, -2.5 gives -4.5), anything else stays.
GMLColour merge_color(const GMLColour& c1, const GMLColour& c2, double amount);
inline double color_get_red(const GMLColour& colour) { return colour.GetRed(); }
inline double color_get_green(const GMLColour& colour) { return colour.GetGreen(); }
inline double color_get_blue(const GMLColour& colour) { return colour.GetBlue(); }

} // namespace gml
