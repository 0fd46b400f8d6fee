/*
 * Keeps the one shared achievement hook table, built on first call.
 */
#include "gml/builtins/bridges/GMLAchievementHooks.h"

namespace gml {

GMLAchievementHooks& AchievementHooks()
{
    static GMLAchievementHooks s_hooks;
    return s_hooks;
}

} // namespace gml
