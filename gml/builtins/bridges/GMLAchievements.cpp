/*
 * Turns achievement and statistic calls into calls on the host's hooks, with ids narrowed from
 * UTF-16 first. InitAchievementStatMap must run before achievement_add_stat can find a statistic,
 * and the setTarget hook must be bound before it for the targets to arrive. The three achievement
 * functions return 1 whether or not anything happened.
 */
#include "gml/builtins/bridges/GMLAchievements.h"

#include <cstdint>
#include <string_view>

#include "gml/builtins/bridges/GMLAchievementHooks.h"
#include "gml/runtime/values/GMLText.h"

namespace gml {

std::map<std::u16string, std::u16string> g_statAchievementMap;

namespace {

struct StatAchievement {
    const char16_t* statistic;
    const char16_t* achievement;
    int32_t target;
};

// In the order they are bound.
constexpr StatAchievement kStatAchievements[] = {
    {u"Windows", u"ACH_LET_IN_SOME_FRESH_AIR", 200},
    {u"Dogs", u"ACH_DOGLOVER", 99},
    {u"Deaths", u"ACH_KARMA", 1000},
    {u"Kills", u"ACH_1989", 1989},
    {u"Car", u"ACH_60_TO_CAR", 60},
};

constexpr int32_t kModeWrite = 1; // the text-file slots' mode that empties the file

} // namespace

int32_t achievement_unlock(const std::u16string& id)
{
    const GMLAchievementHooks& hooks = AchievementHooks();
    const std::string narrowId = NarrowText(id);
    // Both hooks are needed, and an id already unlocked is not unlocked again.
    if (hooks.isUnlocked && hooks.unlock && !hooks.isUnlocked(narrowId.c_str()))
        hooks.unlock(narrowId.c_str());
    return 1;
}

int32_t achievement_add_stat(const std::u16string& statistic, int32_t amount)
{
    // Uses find so that an unknown statistic is ignored, not inserted. For example, "Dogs" with
    // amount 1 adds 1 to ACH_DOGLOVER, whose target is 99.
    const auto found = g_statAchievementMap.find(statistic);
    if (found != g_statAchievementMap.end() && AchievementHooks().addProgress)
        AchievementHooks().addProgress(NarrowText(found->second).c_str(), amount);
    return 1;
}

int32_t achievement_save_progress()
{
    const GMLAchievementHooks& hooks = AchievementHooks();
    // All three are checked before opening, so a slot is never opened that could not be written
    // and closed.
    if (!hooks.openTextFile || !hooks.writeProgress || !hooks.closeTextFile)
        return 1;
    const int32_t slot = hooks.openTextFile(kAchievementProgressFile, kModeWrite);
    if (slot < 0)
        return 1;
    hooks.writeProgress(slot);
    hooks.closeTextFile(slot);
    return 1;
}

void InitAchievementStatMap()
{
    // Emptied first, since emplace would keep old entries.
    g_statAchievementMap.clear();
    for (const StatAchievement& entry : kStatAchievements)
        g_statAchievementMap.emplace(entry.statistic, entry.achievement);
    // The map is complete by now, so statistics resolve even when no targets can be set.
    if (!AchievementHooks().setTarget)
        return;
    for (const StatAchievement& entry : kStatAchievements)
        AchievementHooks().setTarget(NarrowText(entry.achievement).c_str(), entry.target);
}

void ClearAchievementStatMap() { g_statAchievementMap.clear(); }

} // namespace gml
