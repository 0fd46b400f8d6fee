#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// count consecutive frames that hold value.
struct OffsetRun {
    int8_t value;
    uint8_t count;
};

constexpr int32_t kLoopIndexKept = -1;

// Where the worn mask sits on each frame of a group of character sprites: sideways (mask_offset_x, mirrored with
// the swing side) and along the facing (mask_offset_y), in pixels, as runs frame by frame from 0.
struct MaskOffsetGroup {
    std::array<const GMLVarHandle*, 8> sprites; // unused places null
    // The group also holds while self's sprite_index is this sprite, whatever the argument; null for none.
    const GMLVarHandle* selfSprite;
    int32_t frames;
    std::initializer_list<OffsetRun> sideways;
    std::initializer_list<OffsetRun> along;
    // What a fill leaves in loop_index (the game counted some groups' frames with it); kLoopIndexKept: untouched.
    int32_t loopIndexEnd;
};

// In the order the script tests them; then the rows of every sprite that no group holds for.
std::span<const MaskOffsetGroup> MaskOffsetGroups();
const MaskOffsetGroup& DefaultMaskOffsets();
// walk_frame_offsets: the distance along the facing, per walking frame, of the sprite drawn over the character.
std::span<const int32_t> WalkFrameOffsets();

// Frames 0 to 31 of both mask offset arrays := 0; loop_index ends at 32.
void scr_clear_mask_offsets(GMLObjectInstance* self, GMLObjectInstance* other);
// Both arrays filled with the rows of every group that holds for the sprite, in table order, or with the default
// rows when none holds. Frames past a fill's count keep what they held.
void scr_set_mask_offsets(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// walk_frame_offsets[0..8] := the walk frame offsets.
void scr_set_walk_frame_offsets(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
