#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The mask chosen before the level, brought into the running level: read back from the store file "mask.nfo"
// (self is the level controller), and its start-of-level effects on one player character (self).

inline constexpr int32_t kKeepValue = -1;

// What a mask does to a player character as the level starts; kKeepValue and null leave a value as it is.
struct MaskStartEffect {
    int32_t mask;
    int32_t hitTimer;
    const GMLVarHandle* sprite;
    // Room 52 gives this sprite instead; null: the same sprite everywhere.
    const GMLVarHandle* spriteInRoom52;
    int32_t ammo;
    // Every debris piece of exactly object 7 takes one of the first debrisFrameCount frames, chosen evenly.
    int32_t debrisFrameCount;
    std::array<int32_t, 4> debrisFrames;
};
// In the order they are tested.
std::span<const MaskStartEffect> MaskStartEffects();

// global.mask_number := the first number of "mask.nfo" as a real, global.mask_chosen := 1, the choice screens
// (object 137) destroyed, every player dressed (its mask offsets set for its sprite, has_mask 1). Mended: a missing
// file, or one whose first number is not a whole number from 0 to 26, gives mask 0 with one message, so the number
// never indexes outside the masks.
void scr_read_mask_file(GMLObjectInstance* self, GMLObjectInstance* other);
// The effect of global.mask_number's row, if it has one. Each debris frame is drawn anew for every player run.
void scr_apply_mask_at_level_start(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
