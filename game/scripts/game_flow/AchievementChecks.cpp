/*
 * Passes both achievement checks to CallStub by script name, handing over self and other; no flags
 * are read or set here.
 */
#include "game/scripts/game_flow/AchievementChecks.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_check_achievement_pitcher(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_pitcher", self, other);
}

void scr_check_achievement_always_on_top(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_always_on_top", self, other);
}

} // namespace gml
