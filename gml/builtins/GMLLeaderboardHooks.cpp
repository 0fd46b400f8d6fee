/*
 * Keeps the one shared leaderboard hook table, built on first call.
 */
#include "gml/builtins/GMLLeaderboardHooks.h"

namespace gml {

GMLLeaderboardHooks& LeaderboardHooks()
{
    static GMLLeaderboardHooks s_hooks;
    return s_hooks;
}

} // namespace gml
