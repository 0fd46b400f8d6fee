#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// The online leaderboard screen, drawn by the screen's step into the view surface in view coordinates: the board's
// title with a pulsing glow, four column headers, the rows revealed so far, the loading sprite while a request is
// pending or the message while no reply has come, and the control line listing the request modes.
void scr_draw_leaderboard(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
