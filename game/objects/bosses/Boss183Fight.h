#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The fight of obj_boss_183: phase 3 circles the player 70 px out, charges on a schedule and at close range and
// throws its weapon at the schedule's end; phase 4 walks to the weapon once it rests and picks it up (a free one)
// or turns, with it, into the boss tugging at it (obj_boss_part_185, a stuck one).

enum class Boss183Move : uint8_t {
    WindUp, // sprite 366 and sound 36
    Charge, // the charge, with sound 4 or 3
    Pose,   // sprite 366, silent
    Throw,  // sprite 376, sound 36, phase 4; the step ends
};

// One entry of phase 3's schedule: what happens when the countdown reaches `wait`.
struct Boss183ScheduleRow {
    int32_t wait;
    Boss183Move move;
};

// The schedule in its order of tests. The countdown starts at 700, so the rows at 815 and 800 never act.
std::span<const Boss183ScheduleRow> Boss183Schedule();

// Run by obj_boss_183_step after the opening's phases, each only in its phase. Phase 3 answers true when it ended
// the step (the wind-up, the pose and the throw), so that phase 4 is not tested in that step.
bool Boss183Phase3(GMLObjectInstance* self, GMLObjectInstance* other);
void Boss183Phase4(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
