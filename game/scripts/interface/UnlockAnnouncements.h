#pragma once

namespace gml {

class GMLObjectInstance;

// The announcements of what the player gained, one item per confirmation; each text goes to show_message.

// Self is the screen of the masks picked up in the level (obj_mask_unlock_screen, 163). The first confirmation only arms it;
// while menu_value_211 is 0 each later one announces the next entry of the level's pick-up list (a mask picked
// up twice is announced twice); past the end the zoo-keeper check runs and menu_locked is set.
void scr_show_next_unlocked_mask(GMLObjectInstance* self, GMLObjectInstance* other);
// Self is the reward screen (obj_unlock_screen, 778); global.screen_timer_227 counts the weapons still to announce. The first
// confirmation announces the weapon in line_index, each later one (once speed_factor is 1 or more and
// scene_flag_258 is cleared) the next weapon with sound 45; each sets its flag in the new-friends set and runs
// its check. With nothing left menu_locked is set.
void scr_show_next_unlocked_weapon(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
