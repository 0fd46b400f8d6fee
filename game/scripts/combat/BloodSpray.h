#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// The blood thrown off a body that a blow or a shot struck, in three runs of drops around a centre along the
// blow's angle:
// - `first` drops of obj_gore_15 with the blood sprite (90), 8 px along the angle, flying at 2 to 6;
// - a middle run of the same drops keeping their own sprite, flying at 1 to 5; its counter starts at 0 and a pass
//   runs while the counter is below middleBase + random(middleRange), the bound drawn anew before each test;
// - `last` drops of obj_gore_13, 16 px along the angle, within 20 degrees of it, slowing by friction.
// Each drop is jittered by up to 3 px on both axes (the y draw before the x draw) and is held in the holder's
// new_instance while it is set up; a run's drops turn away from the run's point (the first two) or along the
// angle (the last).
struct BloodSprayRuns {
    int32_t first;
    double middleBase;
    double middleRange;
    int32_t last;
    // The middle run is exactly middleBase drops and no bound is drawn (a single extra drop, as a blow that
    // bleeds little makes).
    bool fixedMiddle = false;
};

// The runs of a melee kill: 8 drops, 2 + random(3) (3, 4 or 5 passes; 2 only on a draw of exactly 0), 4 drops.
constexpr BloodSprayRuns kMeleeKillBlood{8, 2, 3, 4};
// The runs of a shot that hit `hits` times: 2 x hits drops, 1 + random(hits) (at least one pass), hits drops.
constexpr BloodSprayRuns ShotBlood(int32_t hits) { return {2 * hits, 1, double(hits), hits}; }

void SprayBlood(GMLObjectInstance* holder, double x, double y, double angle, const BloodSprayRuns& runs);

} // namespace gml
