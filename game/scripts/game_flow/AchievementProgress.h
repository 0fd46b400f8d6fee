#pragma once

namespace gml {

class GMLObjectInstance;

// The achievement progress arrays' completion checks and their file. Not built yet: each calls its stub.
// Each check unlocks its achievement once every entry of its progress array is non-zero.
void scr_check_achievement_knife_for_pros(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_guns_for_show(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_pitcher(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_animals_fighting(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_always_on_top(GMLObjectInstance* self, GMLObjectInstance* other);
// Writes the progress arrays to the achievement progress file.
void scr_save_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other);
// Reads the progress arrays from the achievement progress file.
void scr_load_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_zoo_keeper(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_new_friends(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_check_achievement_eye_for_details(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
