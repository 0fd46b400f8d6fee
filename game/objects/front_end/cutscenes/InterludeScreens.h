#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The interlude screens, short pictures between rooms that read no input:
// obj_screen_293 runs 240 frames, fades out (with the music when
// global.room_flag_165 is 1, then hands over to global.music_track) and goes to
// global.world_value_760; obj_screen_409 starts its own track, marks the level
// completed and saves, then blinks its letterbox bars in eight phases and goes
// to room 109.

void obj_screen_293_create(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_screen_293_draw(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_screen_409_create(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_screen_409_draw(GMLObjectInstance *self, GMLObjectInstance *other);

// One phase of 409's bars b: while b is above (or below) the bound it moves by
// step a frame; then the next phase (after the last: room 109). A phase that
// holds leaves the bars open for wait_timer frames before it moves on.
enum class BarTest : uint8_t { Above, Below };
struct BarPhaseRow {
  BarTest test;
  double bound;
  double step;
  bool holds;
};
std::span<const BarPhaseRow> BarPhaseRows();

} // namespace gml
