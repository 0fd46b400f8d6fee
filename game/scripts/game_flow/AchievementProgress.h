#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The achievement sets: their completion checks and the file "achievements.dat" of five of them.
// Each set check unlocks its achievement once no element of its array is 0 (undefined counts as 0).
void scr_check_achievement_knife_for_pros(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_guns_for_show(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_pitcher(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_animals_fighting(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_always_on_top(GMLObjectInstance* self, GMLObjectInstance* other);
// Writes the five arrays of "achievements.dat" (no commit).
void scr_save_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other);
// Zeroes the five arrays, then reads "achievements.dat", or creates it with zeros when there is none. A damaged
// file is kept aside as "achievements.dat.damaged", named in one message, and the zeros stay.
void scr_load_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_zoo_keeper(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_new_friends(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_eye_for_details(GMLObjectInstance* self, GMLObjectInstance* other);
// "A+" (15) as the best grade of every graded level but 13, 16 and 19 to 22.
void scr_check_achievement_get_a_life(GMLObjectInstance* self, GMLObjectInstance* other);

// A set: its array, its element count, its achievement; the file's line buffer when "achievements.dat" keeps it.
struct AchievementSetRow {
    const char* script;
    int32_t global;
    int32_t count;
    const char16_t* achievement;
    int32_t lineBuffer; // -1: kept in "saves.dat"
};
// The eight sets, the five of the file first in its line order.
std::span<const AchievementSetRow> AchievementSetRows();

} // namespace gml
