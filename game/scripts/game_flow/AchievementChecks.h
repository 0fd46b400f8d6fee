#pragma once

namespace gml {

class GMLObjectInstance;

// The checks of the achievements earned by completing a set of flags. Not built yet: each calls its stub.
// Unlocks the thrower's achievement once every throwable item has been thrown.
void scr_check_achievement_pitcher(GMLObjectInstance* self, GMLObjectInstance* other);
// Unlocks the execution achievement once every weapon has served an execution.
void scr_check_achievement_always_on_top(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
