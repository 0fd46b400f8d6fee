/*
 * Binds five statistics to achievement ids in a shared map and passes each achievement's target
 * count to the host's achievement service. The service has to be registered before
 * InitAchievementStatMap runs, because targets are sent only during that call.
 */
#include "gml/builtins/GMLAchievements.h"

#include <cstdint>

#include "gml/builtins/IAchievementService.h"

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

// Achievement ids reach the host as narrow text, one byte per unit.
std::string narrow(const char16_t* text)
{
    // Each unit is cut to its low byte, which loses nothing for the plain ASCII ids in the table
    // above.
    std::string out;
    for (; *text; ++text)
        out.push_back(char(*text));
    return out;
}

} // namespace

void InitAchievementStatMap()
{
    // Cleared first because emplace keeps an existing entry; a repeated call thus rebuilds the
    // same five pairs.
    g_statAchievementMap.clear();
    for (const StatAchievement& entry : kStatAchievements)
        g_statAchievementMap.emplace(entry.statistic, entry.achievement);
    IAchievementService* service = GetAchievementService();
    // With no service the map is already filled, but no target is set.
    if (!service)
        return;
    for (const StatAchievement& entry : kStatAchievements)
        service->SetTarget(narrow(entry.achievement).c_str(), entry.target);
}

void ClearAchievementStatMap() { g_statAchievementMap.clear(); }

} // namespace gml
