#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace gml {

// The achievement and statistics bridge: the built-ins that grant achievements and count statistics, and which
// achievement each statistic drives. The host's achievement table does the rest (GMLAchievementHooks).

// Statistic name to achievement id, compared unit by unit, case-sensitive. Filled on the loading thread before
// the game logic runs, emptied at runtime teardown; no lock.
extern std::map<std::u16string, std::u16string> g_statAchievementMap;

// The progress file, written through the text-file slots.
inline constexpr const char* kAchievementProgressFile = "achProgress.dat";

// Unlocks the achievement unless it is already unlocked (then the table is not asked to unlock at all). 1.
int32_t achievement_unlock(const std::u16string& id);
// Adds the amount (negative lowers it) to the achievement that the statistic drives; an unknown name counts
// nothing. 1.
int32_t achievement_add_stat(const std::u16string& statistic, int32_t amount);
// Writes an index and a progress line per counted achievement to the progress file (emptied first). 1.
int32_t achievement_save_progress();

// Fills the map with its five statistics and sets their achievements' targets in the host's table; called at the
// end of the table's initialisation, on the loading thread.
void InitAchievementStatMap();
// Empties the map; it stays usable.
void ClearAchievementStatMap();

} // namespace gml
