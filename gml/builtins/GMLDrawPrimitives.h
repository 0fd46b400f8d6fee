#pragma once

#include <cstdint>

namespace gml {

class GMLColour;

// Immediate-mode drawing: clearing the current render target. Least form: draw_clear_alpha, which the room
// creation code uses; colour, alpha, blend and the shapes come with the rest of the family.

// The current render target cleared to (r, g, b) with alpha a (as a 32-bit float). A null colour does nothing.
// The result is not used by the game: always 0.
int32_t draw_clear_alpha(const GMLColour* colour, double alpha);

} // namespace gml
