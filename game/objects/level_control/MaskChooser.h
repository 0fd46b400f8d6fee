#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// obj_menu_controller_137 (object 137), the mask chooser placed in a level's first room: one row per mask (the
// sub-images of its sprite), chosen with W and S (the rebound keys too), Enter or a click, or the pad; the choice
// goes to scr_select_mask. It draws nothing itself (the level controller's draw runs scr_draw_mask_menu while it
// exists) and writes the level-start checkpoint "\tempsave.sav" one step after its creation.

// The rows, their captions, the mask worn before as the highlight, the players' view offsets, alarm 0 in 1.
void obj_menu_controller_137_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The level-start checkpoint, written with global.menu_flag_656 and global.checkpoint_saved at 1 and the players
// not persistent.
void obj_menu_controller_137_alarm0(GMLObjectInstance *self, GMLObjectInstance *other);
// The pad's confirm and moves, the repeat guard, the rebound keys.
void obj_menu_controller_137_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The previous and next row in keyboard mode while choosing, with the 3-step guard; they wrap and play no sound.
void obj_menu_controller_137_key_press_w(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_menu_controller_137_key_press_s(GMLObjectInstance *self, GMLObjectInstance *other);
// The choice, in keyboard mode.
void obj_menu_controller_137_key_press_enter(GMLObjectInstance *self, GMLObjectInstance *other);

// The chooser's localised captions: names 1217 + n (n 0..25) and 1883 for mask 26, descriptions 1243 + n and
// 1884, the locked caption.
inline constexpr int32_t kChooserMasks = 27;
inline constexpr int32_t kChooserLockedCaption = 1269;
int32_t ChooserMaskName(int32_t mask);
int32_t ChooserMaskDescription(int32_t mask);

} // namespace gml
