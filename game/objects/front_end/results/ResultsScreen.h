#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_screen_138 (object 138), the level results screen. Its create settles the
// level (achievements, the two bonuses, seven amounts whose sum is the level
// score, the cumulative score and the unlock thresholds it crosses); its step
// counts the table up line by line into global.view_surface; its draw composes
// the picture, fades in and out and leaves for room 126.

void obj_screen_138_create(GMLObjectInstance *self, GMLObjectInstance *other);
// Input (pad edge latch or held mouse button), the platform update, then the
// table painted into global.view_surface.
void obj_screen_138_step(GMLObjectInstance *self, GMLObjectInstance *other);
// Confirm in mouse mode, once speed_factor has reached 1.
void obj_screen_138_global_left_press(GMLObjectInstance *self,
                                      GMLObjectInstance *other);
void obj_screen_138_draw(GMLObjectInstance *self, GMLObjectInstance *other);

// A finished level's room and the number that global.menu_amount_146 takes for
// it (its position in the level list, 1 to 17).
struct LevelPositionRow {
  const GMLVarHandle *room;
  int32_t position;
};
std::span<const LevelPositionRow> ResultsLevelPositions();
// The localised texts of the seven table lines, line 0 first.
std::span<const int32_t> ResultsLineLabels();

// One unlock every 50000 points of the cumulative score, sixteen in all.
inline constexpr int32_t kUnlockStep = 50000;
inline constexpr int32_t kUnlockCount = 16;

} // namespace gml
