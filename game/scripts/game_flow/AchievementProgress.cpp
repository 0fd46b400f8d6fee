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

void scr_check_achievement_always_on_top(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_always_on_top", self, other);
}

void scr_save_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_save_achievement_progress", self, other);
}

void scr_load_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_load_achievement_progress", self, other);
}

void scr_check_achievement_zoo_keeper(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_zoo_keeper", self, other);
}

void scr_check_achievement_new_friends(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_new_friends", self, other);
}

void scr_check_achievement_eye_for_details(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_check_achievement_eye_for_details", self, other);
}

} // namespace gml
