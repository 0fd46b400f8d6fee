#pragma once

#include <cstdint>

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

// What one confirmation on the reward screen did.
enum class RewardConfirm : uint8_t { Leave, Unlock, Lost };
// The reward screen's confirmation, one rule for its mouse press and the pad: with nothing left to hand out
// menu_locked is set; the first unlock of a visit takes the weapon in view (mode := 1); a later one, once the
// reveal and its flash are over, moves to the next weapon not yet met, flashes and plays sound 45; otherwise the
// press is lost. Every unlock counts global.screen_timer_227 down, sets its flag and runs the set's check.
RewardConfirm ConfirmRewardScreen(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
