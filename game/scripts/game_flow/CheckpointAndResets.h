#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The level's checkpoint and the resets of its statistics.

// Saves the whole game to "tempsave.sav" while the room still has an enemy (of 6 or 649) and a player: view 0
// placed by the last player, the players saved as not persistent (their persistence restored after), and
// global.checkpoint_saved 1 in the image, 0 in the running game. A cleared room is never saved.
void scr_save_checkpoint(GMLObjectInstance* self, GMLObjectInstance* other);
// Clears the level's score and counters (the level column of StatResetRows).
void scr_reset_level_stats(GMLObjectInstance* self, GMLObjectInstance* other);
// The reset of a new game: global.screen_flag_620, the 16 elements of global.screen_value_690, the new-game column
// of StatResetRows, then the 39 elements of global.player_array_667 (self's loop_index counts both loops).
void scr_reset_new_game(GMLObjectInstance* self, GMLObjectInstance* other);

// A global of the resets and the value each reset gives it, in the order of the assignments.
struct StatResetRow {
    static constexpr int32_t kUntouched = -1;
    int32_t global;
    int32_t level;   // scr_reset_level_stats
    int32_t newGame; // scr_reset_new_game
};
std::span<const StatResetRow> StatResetRows();

} // namespace gml
