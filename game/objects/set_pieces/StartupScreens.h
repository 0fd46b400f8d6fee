#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The start-up logo screens, obj_startup_screen (object 375) and obj_startup_screen_871 (object 871), each placed in
// a room of its own: a logo on a light background faded in by a coloured wipe, held until alarm 0 (110 steps)
// locks the screen, faded out, then the next room in room order, all from the draw. Object 375 prepares the run
// first, or skips straight to room 1 when the "skip" marker says it has run before in this run of the program.

// The locks and the alarm; then the run's settings and markers, or the skip path.
void obj_startup_screen_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The locks and the alarm only.
void obj_startup_screen_871_create(GMLObjectInstance *self, GMLObjectInstance *other);
// Background, logo, wipe in or out (and at the end of the fade-out the next room), overlay and bars.
void obj_startup_screen_draw(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_startup_screen_871_draw(GMLObjectInstance *self, GMLObjectInstance *other);

// What the two screens' draws differ in: the logo and the height it is scaled from (h / scaleHeight).
struct StartupScreenRow {
  int32_t object;
  const GMLVarHandle *logo;
  double scaleHeight;
};
std::span<const StartupScreenRow> StartupScreenRows();

} // namespace gml
