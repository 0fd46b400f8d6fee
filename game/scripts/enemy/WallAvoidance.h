#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The steering of unaware enemies: each probes 8 px ahead (windows counting as walls), turns 10 degrees a step
// by the turning sign enemy_array_126, and settles on a multiple of 90 degrees. Only direction and the wall
// follower's bookkeeping change.

// The two wall followers' differences.
struct WallFollowVariant {
    const char* script;
    bool doorsSolid;     // closed doors are walls for the probes (their solid is restored before returning)
    bool reversesInDeadEnd;
    int32_t facingLimit; // turns toward the wall past this many degrees in all make enemy_flag_190 := 1
};

// scr_enemy_follow_wall, then scr_enemy_follow_wall_reversing.
std::span<const WallFollowVariant> WallFollowVariants();

// A patroller: turns by the sign while blocked ahead, then on until it walks on a multiple of 90 degrees.
void scr_enemy_patrol_step(GMLObjectInstance* self, GMLObjectInstance* other);
// A wall follower that keeps the wall on the side of direction - 90 x sign; closed doors are walls for it.
void scr_enemy_follow_wall(GMLObjectInstance* self, GMLObjectInstance* other);
// The same with the doors' own solidity, its sign reversed in a dead end, and the straight walk after 90 degrees.
void scr_enemy_follow_wall_reversing(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
