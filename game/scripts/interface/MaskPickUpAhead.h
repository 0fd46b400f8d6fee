#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_variant_589 picks up the masks on the floor once one lies 10 px ahead along its facing.
void scr_pick_up_mask_ahead(GMLObjectInstance* self, GMLObjectInstance* other);

// Every floor mask of the room (obj_effect_813, its frame the mask number), in list order: unlocked, appended to
// the masks found, sound 58, a popup of its quoted name at its place, destroyed. With `sewerAchievement`, mask 22
// also unlocks the achievement of 67's sewer. A frame that is no mask (outside 0 to 26) is left lying, with a
// message. Self is the character.
void PickUpEveryFloorMask(GMLObjectInstance* self, bool sewerAchievement);

} // namespace gml
