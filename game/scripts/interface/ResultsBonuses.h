#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// Two sums of the level's score breakdown, each added to the current value of its global (the level-statistics
// reset clears both).

// The weapons counted by the variety bonus (numbers 0 to 34), and the bonus of each weapon used.
inline constexpr int32_t kVarietyBonusWeapons = 35;
inline constexpr int32_t kVarietyBonusPerWeapon = 500;

// global.game_flag_653 += 500 for each of weapons 0 to 34 whose flag in global.player_array_667 is set; uses
// self's loop_index, which ends at 35.
void scr_weapon_variety_bonus(GMLObjectInstance* self, GMLObjectInstance* other);
// global.game_flag_654 += twice the sum of the floored distances of the recorded kills from their mean position.
void scr_kill_spread_bonus(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
