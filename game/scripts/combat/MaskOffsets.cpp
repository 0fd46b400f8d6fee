/*
 * Fills the per-frame arrays that say where a mask sits on a character, one sideways and one along
 * the facing, from a table keyed by sprite. The table stores each column as runs, which a small
 * cursor unrolls while the writer fills both arrays side by side. Writing touches just the frames
 * a group covers, so entries from a longer animation remain until they are cleared or overwritten.
 * A further script fills a separate short array of walk offsets.
 */
#include "game/scripts/combat/MaskOffsets.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

constexpr int32_t kClearedFrames = 32;
constexpr int32_t kKept = kLoopIndexKept;

// Each column as runs {value, frames}.
const MaskOffsetGroup kMaskOffsetGroups[] = {
    {{&spr_431, &spr_1412, &spr_955, &spr_430, &spr_427, &spr_432, &spr_1296, &spr_1297}, nullptr, 9,
     {{0, 9}}, {{0, 5}, {1, 4}}, kKept},
    {{&spr_802}, nullptr, 21,
     {{0, 21}}, {{0, 9}, {2, 1}, {4, 1}, {7, 2}, {9, 2}, {11, 1}, {12, 1}, {20, 2}, {19, 2}}, 9},
    {{&spr_1141}, nullptr, 84,
     {{0, 3}, {1, 2}, {0, 3}, {-1, 2}, {0, 3}, {1, 2}, {0, 3}, {-1, 2}, {0, 3}, {1, 2}, {0, 3}, {-1, 2},
      {0, 3}, {1, 2}, {0, 3}, {-1, 2}, {0, 44}},
     {{10, 47}, {12, 1}, {10, 6}, {12, 1}, {10, 6}, {12, 1}, {10, 12}, {12, 1}, {10, 9}}, 84},
    {{&spr_803}, nullptr, 7, {{0, 1}, {-1, 2}, {-2, 1}, {-3, 3}}, {{19, 7}}, kKept},
    {{&spr_1409}, nullptr, 9,
     {{0, 1}, {-1, 8}}, {{0, 1}, {-3, 1}, {-1, 1}, {0, 1}, {2, 1}, {3, 1}, {1, 1}, {-3, 2}}, kKept},
    {{&spr_1410}, nullptr, 6, {{0, 6}}, {{0, 1}, {-1, 1}, {0, 1}, {1, 1}, {-2, 2}}, kKept},
    {{&spr_801}, nullptr, 14,
     {{0, 2}, {3, 1}, {9, 2}, {10, 1}, {14, 2}, {26, 2}, {29, 1}, {34, 3}}, {{19, 2}, {23, 1}, {26, 11}}, kKept},
    {{&spr_610}, nullptr, 52, {{0, 52}}, {{8, 8}, {9, 38}, {8, 6}}, 52},
    {{&spr_1287}, nullptr, 11, {{0, 11}}, {{-3, 1}, {-4, 4}, {-3, 6}}, kKept},
    {{&spr_1288}, nullptr, 23,
     {{0, 1}, {1, 3}, {0, 4}, {1, 3}, {0, 4}, {1, 4}, {0, 4}}, {{0, 23}}, kKept},
    {{&spr_1424}, nullptr, 35,
     {{0, 11}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}, {-1, 1}, {0, 1}, {1, 1}, {0, 16}},
     {{8, 1}, {7, 1}, {6, 2}, {8, 1}, {7, 1}, {6, 2}, {8, 1}, {7, 1}, {6, 11}, {8, 1}, {7, 1}, {6, 2},
      {8, 1}, {7, 1}, {6, 8}},
     kKept},
    {{&spr_1291}, nullptr, 19,
     {{0, 9}, {1, 2}, {0, 3}, {1, 2}, {0, 3}}, {{7, 8}, {8, 4}, {7, 1}, {8, 4}, {7, 2}}, kKept},
    {{&spr_1290}, nullptr, 14, {{0, 1}, {-2, 13}}, {{12, 14}}, 14},
    {{&spr_1431}, nullptr, 15, {{0, 15}}, {{7, 10}, {6, 2}, {7, 3}}, 12},
    {{&spr_1289}, nullptr, 20, {{0, 20}}, {{0, 20}}, 20},
    {{&spr_1102}, nullptr, 19,
     {{0, 3}, {-1, 1}, {0, 1}, {-1, 1}, {0, 1}, {-1, 1}, {0, 1}, {-1, 1}, {0, 1}, {-1, 1}, {0, 1}, {-1, 1},
      {0, 1}, {-1, 1}, {0, 3}},
     {{9, 19}}, 17},
    {{&spr_388}, nullptr, 30, {{0, 30}}, {{12, 1}, {13, 1}, {15, 11}, {16, 4}, {15, 12}, {13, 1}}, kKept},
    {{&spr_466}, nullptr, 20, {{0, 3}, {-2, 8}, {2, 9}}, {{0, 20}}, kKept},
    {{&spr_429}, nullptr, 20, {{0, 20}}, {{-3, 9}, {-2, 3}, {-1, 4}, {0, 4}}, kKept},
    {{&spr_415}, nullptr, 9, {{1, 3}, {0, 6}}, {{8, 4}, {7, 5}}, kKept},
    {{&spr_434}, nullptr, 16,
     {{0, 16}}, {{0, 8}, {-2, 1}, {-4, 2}, {-2, 1}, {0, 1}, {-2, 1}, {-4, 1}, {-2, 1}}, kKept},
    {{&spr_433}, nullptr, 12,
     {{0, 2}, {1, 2}, {0, 3}, {1, 2}, {0, 3}}, {{7, 1}, {8, 4}, {7, 1}, {8, 4}, {7, 2}}, kKept},
    {{&spr_348}, nullptr, 12, {{0, 12}}, {{-6, 12}}, kKept},
    {{&spr_399}, nullptr, 13, {{0, 2}, {1, 4}, {-1, 7}}, {{8, 13}}, kKept},
    {{&spr_162}, nullptr, 7, {{0, 1}, {1, 3}, {0, 1}, {-1, 2}}, {{0, 7}}, kKept},
    {{&spr_4}, nullptr, 9, {{0, 4}, {-1, 5}}, {{0, 9}}, kKept},
    {{&spr_5, &spr_18, &spr_87}, &spr_134, 9,
     {{2, 1}, {0, 1}, {-1, 2}, {0, 1}, {1, 1}, {2, 3}}, {{0, 9}}, kKept},
    {{&spr_167}, nullptr, 7, {{2, 1}, {-1, 2}, {0, 1}, {1, 1}, {2, 2}}, {{0, 7}}, kKept},
    {{&spr_171}, nullptr, 4, {{0, 1}, {-1, 2}, {0, 1}}, {{0, 4}}, kKept},
    {{&spr_40}, nullptr, 2, {{-1, 1}, {0, 1}}, {{0, 2}}, kKept},
    {{&spr_41}, nullptr, 12, {{-1, 3}, {0, 9}}, {{0, 12}}, kKept},
    {{&spr_95, &spr_96}, nullptr, 5, {{-1, 3}, {0, 2}}, {{0, 5}}, kKept},
    {{&spr_133}, nullptr, 7, {{0, 2}, {-1, 3}, {0, 2}}, {{0, 7}}, kKept},
    {{&spr_139}, nullptr, 3, {{1, 1}, {0, 2}}, {{0, 3}}, kKept},
    {{&spr_174}, nullptr, 2, {{1, 1}, {0, 1}}, {{0, 2}}, kKept},
    {{&spr_178}, nullptr, 2, {{1, 1}, {0, 1}}, {{0, 2}}, kKept},
    {{&spr_176}, nullptr, 3, {{1, 1}, {0, 2}}, {{0, 3}}, kKept},
    {{&spr_145, &spr_963, &spr_1425}, nullptr, 4, {{0, 4}}, {{12, 1}, {11, 1}, {10, 2}}, kKept},
    {{&spr_235}, nullptr, 10, {{-3, 5}, {-4, 2}, {-3, 3}}, {{-17, 5}, {-20, 2}, {-17, 3}}, kKept},
    {{&spr_446}, nullptr, 7, {{0, 1}, {-1, 2}, {0, 1}, {1, 2}, {0, 1}}, {{0, 7}}, kKept},
};

// Sprite 426 gets these too: the game's first group also named it, but compared it with a variable that nothing
// sets, so that term never held; kept so.
const MaskOffsetGroup kDefaultMaskOffsets = {
    {}, nullptr, 9, {{0, 1}, {-1, 3}, {0, 1}, {1, 3}, {0, 1}}, {{0, 9}}, kKept};

// The writing loop takes its length from here, so adding an entry lengthens the array the instance
// gets.
constexpr int32_t kWalkFrameOffsets[] = {-6, -7, -8, -7, -6, -5, -4, -5, -5};

// A column's values frame by frame.
class RunCursor {
public:
    // Keeps a pointer to the list, not a copy, so the list must outlive the cursor; the static
    // table rows do.
    explicit RunCursor(const std::initializer_list<OffsetRun>& runs) : m_runs(&runs) {}
    int32_t Next()
    {
        // A loop rather than a single test, so that runs of zero frames are skipped. For {0, 5},
        // {1, 4} the first five calls give 0 and the next four give 1.
        while (m_left == 0 && m_next < m_runs->size()) {
            const OffsetRun& run = m_runs->begin()[m_next++];
            m_value = run.value;
            m_left = run.count;
        }
        // With the runs used up nothing is left to count down and the last value repeats; an empty
        // list gives 0 throughout. A column shorter than its group's frame count is thus padded
        // with its final value.
        if (m_left > 0)
            --m_left;
        return m_value;
    }

private:
    const std::initializer_list<OffsetRun>* m_runs;
    size_t m_next = 0;
    int32_t m_value = 0;
    int32_t m_left = 0;
};

bool GroupHolds(const MaskOffsetGroup& group, GMLObjectInstance* self, const GMLVarHandle& sprite)
{
    // Rows hold the addresses of the sprite constants, so their values are read here, at the
    // comparison. Null places are skipped.
    for (const GMLVarHandle* constant : group.sprites) {
        if (constant && sprite == *constant)
            return true;
    }
    // This test looks at the sprite self shows, not at the one passed in, so the group naming
    // sprite 134 can hold whatever the argument is.
    return group.selfSprite && Var(self, kSlot_sprite_index) == *group.selfSprite;
}

// Frames 0 to frames - 1 of both arrays; an array grows to take them.
void WriteMaskOffsets(GMLObjectInstance* self, const MaskOffsetGroup& group)
{
    GMLVarHandle& sideways = Var(self, kSlot_mask_offset_x);
    GMLVarHandle& along = Var(self, kSlot_mask_offset_y);
    RunCursor x(group.sideways);
    RunCursor y(group.along);
    // One pass keeps the two cursors in step: each frame takes exactly one value from each column.
    for (int32_t frame = 0; frame < group.frames; ++frame) {
        along.Index(frame) = y.Next();
        sideways.Index(frame) = x.Next();
    }
    // The end value is its own datum, not the frame count: sprite 802 writes 21 frames and leaves
    // 9, sprite 1431 writes 15 and leaves 12.
    if (group.loopIndexEnd != kLoopIndexKept)
        Var(self, kSlot_loop_index) = group.loopIndexEnd;
}

} // namespace

std::span<const MaskOffsetGroup> MaskOffsetGroups() { return kMaskOffsetGroups; }
const MaskOffsetGroup& DefaultMaskOffsets() { return kDefaultMaskOffsets; }
std::span<const int32_t> WalkFrameOffsets() { return kWalkFrameOffsets; }

void scr_clear_mask_offsets(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_clear_mask_offsets")) {
        (*fake)(self, other, {});
        return;
    }
    // Only the first 32 frames, while some sprites have more: the frames past them keep their values.
    GMLVarHandle& frame = Var(self, kSlot_loop_index);
    // frame refers to self's loop_index itself, so the counting shows on the instance and the
    // variable ends at 32; n alone bounds the loop.
    frame = 0;
    // After sprite 1141 wrote its 84 frames, entry 40 still holds an along offset of 10 once this
    // is done.
    for (int32_t n = 0; n < kClearedFrames; ++n) {
        Var(self, kSlot_mask_offset_y).Index(frame.ToInt()) = 0;
        Var(self, kSlot_mask_offset_x).Index(frame.ToInt()) = 0;
        frame += 1;
    }
}

void scr_set_mask_offsets(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_set_mask_offsets")) {
        (*fake)(self, other, {sprite});
        return;
    }
    // Every group is tested, also after one held: a later group writes over the frames it has.
    bool matched = false;
    // Passing sprite 1141 while self shows sprite 134 makes two groups hold: 84 frames are
    // written, then frames 0 to 8 are replaced by the later group's, while frames 9 to 83 and a
    // loop_index of 84 remain. The order of the rows therefore matters.
    for (const MaskOffsetGroup& group : kMaskOffsetGroups) {
        if (GroupHolds(group, self, sprite)) {
            WriteMaskOffsets(self, group);
            matched = true;
        }
    }
    // The default covers nine frames, swaying sideways by 0, -1, -1, -1, 0, 1, 1, 1, 0 with no
    // shift along the facing.
    if (!matched)
        WriteMaskOffsets(self, kDefaultMaskOffsets);
}

void scr_set_walk_frame_offsets(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_set_walk_frame_offsets")) {
        (*fake)(self, other, {});
        return;
    }
    // Elements past the ninth, if the array has more, are left as they are.
    GMLVarHandle& offsets = Var(self, kSlot_walk_frame_offsets);
    for (int32_t i = 0; i < int32_t(std::size(kWalkFrameOffsets)); ++i)
        offsets.Index(i) = kWalkFrameOffsets[i];
}

} // namespace gml
