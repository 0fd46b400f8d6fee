#pragma once

#include <map>
#include <string>

namespace gml {

// The achievement and statistics bridge: which achievement each statistic drives.
//
// Least form for now: only the statistic map and its start-up binding exist; the bridge's built-ins
// (achievement_unlock, achievement_add_stat, achievement_save_progress) come with the bridge itself, which
// completes this file under these names.

// Statistic name to achievement id, compared unit by unit.
extern std::map<std::u16string, std::u16string> g_statAchievementMap;

// Fills the map with its five statistics and sets their achievements' targets in the host's table; called at the
// end of the table's initialisation, on the loading thread.
void InitAchievementStatMap();
// Empties the map; it stays usable.
void ClearAchievementStatMap();

} // namespace gml
