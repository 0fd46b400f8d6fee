/*
 * Holds the one leaderboard hook table, built with null members on first use.
 */
#include "gml/builtins/bridges/GMLLeaderboardHooks.h"

namespace gml {

GMLLeaderboardHooks& LeaderboardHooks()
{
    static GMLLeaderboardHooks s_hooks;
    return s_hooks;
}

} // namespace gml
