#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The mask choice before a level (self is the choice screen, object 137; its leaderboard_scores holds the number
// of entries). A confirmed choice is recorded in the store file "mask.nfo": the decimal text of the mask number and
// nothing else, written whole (deleted, then created) at each choice; it reaches the disk with the next commit of
// the save image.

inline constexpr int32_t kMaskCount = 27;

// The mask a player wears over the put-on animation, by mask number (element n is mask n).
std::span<const GMLVarHandle* const> MaskSprites();

// A locked highlighted mask is refused (sound 78 while the choice is open). Otherwise, once: the players put the
// mask on (sprite 269 with the mask's sprite over it), it becomes the worn mask, mask 10 gives the ammunition bonus
// once per level, the status text names the level and the mask, and "mask.nfo" holds the number.
void scr_select_mask(GMLObjectInstance* self, GMLObjectInstance* other);
// While the choice is open: the next entry, wrapping to 0 after the last; sound 75.
void scr_mask_menu_next(GMLObjectInstance* self, GMLObjectInstance* other);
// While the choice is open: the previous entry, wrapping from 0 to the last; sound 74.
void scr_mask_menu_previous(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
