#include "game/scripts/game_flow/AchievementProgress.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_check_achievement_knife_for_pros(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_knife_for_pros", self, other);
}

void scr_check_achievement_guns_for_show(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_guns_for_show", self, other);
}

void scr_check_achievement_pitcher(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_pitcher", self, other);
}

void scr_check_achievement_animals_fighting(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_animals_fighting", self, other);
}

void scr_save_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_save_achievement_progress", self, other);
}

} // namespace gml
