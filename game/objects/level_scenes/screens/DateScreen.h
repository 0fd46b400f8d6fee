#pragma once

namespace gml {

class GMLObjectInstance;

// obj_date_screen (object 716): a date on black that, 1250 ms after the
// screen starts, counts back 72 days over 4000 ms while the text shakes, the
// background flickers and two lines of noise specks run across; then it stops
// at its final date, starts a track, and 60 steps later goes to the next room.
// The clock is current_time.

void obj_date_screen_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The rewind's start, intensity and counted date; the screen painted (into its
// surface while the rewind runs).
void obj_date_screen_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The surface while the rewind runs, then the noise lines.
void obj_date_screen_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// The surface freed, then the next room.
void obj_date_screen_alarm2(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
