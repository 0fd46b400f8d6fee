/*
 * Checks how scr_set_mask_offsets fills a player's two per-frame arrays for a given sprite, and
 * how the clear and walk-frame scripts write theirs. Fills write over frames in place and do not
 * shorten the arrays, so entries of a longer earlier fill stay behind a shorter one; several tests
 * preset or fill first to show this. loop_index is a variable of the same instance that some
 * sprite groups change and others leave alone, and its final value is checked as part of the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "tests/game/scripts/combat/CombatWorld.h"

namespace {

using namespace gml::res;

// None of the offsets expected here is -99, so a gap in an array cannot pass for a real entry.
constexpr int32_t kUnwritten = -99; // an undefined entry, as the tests print it

class MaskOffsets : public combattest::CombatWorld {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called here, before the world and
        // the player are made.
        CombatWorld::SetUp();
        BuildWorld();
        m_self = Make(obj_player);
    }
    // The array's entries (kUnwritten for an undefined one); empty when the variable holds no array.
    std::vector<int32_t> Entries(int32_t slot)
    {
        std::vector<int32_t> entries;
        gml::GMLVarHandle& array = gml::Var(m_self, slot);
        if (array.GetType() != gml::eGMLVarType_Array)
            return entries;
        // Walks the payload itself, so the result has the array's real length and reading adds no
        // entries; the checks of exact length rely on that.
        for (const gml::GMLVarHandle& entry : *static_cast<gml::GMLVar*>(array.GetBody())->ArrayPayload())
            entries.push_back(entry.GetType() == gml::eGMLVarType_Undefined ? kUnwritten : entry.ToInt());
        return entries;
    }
    std::vector<int32_t> Sideways() { return Entries(gml::kSlot_mask_offset_x); }
    std::vector<int32_t> Along() { return Entries(gml::kSlot_mask_offset_y); }
    int32_t LoopIndex() { return gml::Var(m_self, gml::kSlot_loop_index).ToInt(); }
    void Fill(const gml::GMLVarHandle& sprite) { gml::scr_set_mask_offsets(m_self, m_self, sprite); }
    // Both arrays holding value in frames 0 to count - 1.
    void Preset(int32_t count, int32_t value)
    {
        // Overwrites or adds frames from 0 upward, but drops nothing beyond count if the array is
        // already longer.
        for (int32_t i = 0; i < count; ++i) {
            gml::Var(m_self, gml::kSlot_mask_offset_x).Index(i) = value;
            gml::Var(m_self, gml::kSlot_mask_offset_y).Index(i) = value;
        }
    }

    gml::GMLObjectInstance* m_self = nullptr;
};

std::vector<int32_t> Repeat(int32_t value, size_t count) { return std::vector<int32_t>(count, value); }

std::vector<int32_t> Join(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(MaskOffsets, AFreshInstanceGetsExactlyTheGroupsFrames)
{
    gml::Var(m_self, gml::kSlot_loop_index) = 5;
    Fill(gml::spr_803);
    EXPECT_EQ(Sideways(), (std::vector<int32_t>{0, -1, -1, -2, -3, -3, -3}));
    EXPECT_EQ(Along(), Repeat(19, 7));
    EXPECT_EQ(LoopIndex(), 5) << "this group leaves loop_index alone";
}

TEST_F(MaskOffsets, ASpriteWithoutAGroupGetsTheDefaultRowsAndLaterFramesStay)
{
    const std::vector<int32_t> defaults = {0, -1, -1, -1, 0, 1, 1, 1, 0};
    for (const gml::GMLVarHandle* sprite : {&gml::spr_381, &gml::spr_426}) {
        // Set again for each sprite, so the second one cannot pass on the rows the first one left.
        Preset(12, 50);
        Fill(*sprite);
        EXPECT_EQ(Sideways(), Join(defaults, Repeat(50, 3))) << sprite->ToSprite()->GetIndex();
        EXPECT_EQ(Along(), Join(Repeat(0, 9), Repeat(50, 3))) << sprite->ToSprite()->GetIndex();
    }
    // Sprite 40 has rows of its own with -1 in frame 0, as the next test shows, so matching by
    // number would put -1 where the default 0 is expected.
    Fill(gml::GMLVarHandle(40)); // a number names no sprite
    EXPECT_EQ(Sideways(), Join(defaults, Repeat(50, 3)));
}

TEST_F(MaskOffsets, AShortFillKeepsTheFramesOfALongerOneAfterIt)
{
    // Leaves 84 frames in both arrays, far more than the next fill writes.
    Fill(gml::spr_1141);
    EXPECT_EQ(LoopIndex(), 84);
    Fill(gml::spr_40);
    const std::vector<int32_t> x = Sideways();
    const std::vector<int32_t> y = Along();
    ASSERT_EQ(x.size(), 84u);
    ASSERT_EQ(y.size(), 84u);
    EXPECT_EQ(x[0], -1);
    EXPECT_EQ(x[1], 0);
    EXPECT_EQ(y[1], 0);
    EXPECT_EQ(x[3], 1) << "sprite 1141's frame 3";
    EXPECT_EQ(y[3], 10);
    EXPECT_EQ(y[47], 12);
    EXPECT_EQ(LoopIndex(), 84) << "sprite 40's fill leaves loop_index alone";
}

TEST_F(MaskOffsets, TheClearZeroesThe32FirstFramesOnly)
{
    Fill(gml::spr_610);
    EXPECT_EQ(LoopIndex(), 52);
    gml::scr_clear_mask_offsets(m_self, m_self);
    EXPECT_EQ(Sideways(), Repeat(0, 52));
    // Sprite 610 fills 52 frames, so 20 survive the clear: 9 in frames 32 to 45 and 8 in 46 to 51.
    // Only this array shows the limit, because the sideways entries are 0 throughout.
    EXPECT_EQ(Along(), Join(Join(Repeat(0, 32), Repeat(9, 14)), Repeat(8, 6)));
    EXPECT_EQ(LoopIndex(), 32);
}

TEST_F(MaskOffsets, Sprite134InSelfAddsGroup27AndLaterGroupsWriteOverIt)
{
    // The script looks at the player's own sprite as well as at its argument, so the two are set
    // to different sprites here.
    gml::Var(m_self, gml::kSlot_sprite_index) = gml::spr_134;
    Fill(gml::spr_167);
    EXPECT_EQ(Sideways(), (std::vector<int32_t>{2, -1, -1, 0, 1, 2, 2, 2, 2}));
    EXPECT_EQ(Along(), Repeat(0, 9));

    Preset(12, 50);
    Fill(gml::spr_381);
    // The default rows would have put 0 in frame 0, where group 27 has 2; the 50s show that it
    // ends at frame 8.
    EXPECT_EQ(Sideways(), (std::vector<int32_t>{2, 0, -1, -1, 0, 1, 2, 2, 2, 50, 50, 50}))
        << "group 27's rows, no default rows";
}

TEST_F(MaskOffsets, TheLastGroupIsNotFollowedByTheDefaultRows)
{
    Fill(gml::spr_446);
    // Default rows coming after this group would make nine entries, with -1 instead of 0 in frame
    // 3.
    EXPECT_EQ(Sideways(), (std::vector<int32_t>{0, -1, -1, 0, 1, 1, 0}));
    EXPECT_EQ(Along(), Repeat(0, 7));
}

TEST_F(MaskOffsets, Sprite1102AlternatesAndLeavesLoopIndexAt17)
{
    Fill(gml::spr_1102);
    std::vector<int32_t> expected = Repeat(0, 19);
    for (int32_t frame : {3, 5, 7, 9, 11, 13, 15})
        expected[frame] = -1;
    EXPECT_EQ(Sideways(), expected);
    EXPECT_EQ(Along(), Repeat(9, 19));
    // The arrays hold 19 frames, yet loop_index stops at 17, so it cannot be read as the number of
    // frames filled.
    EXPECT_EQ(LoopIndex(), 17);
}

TEST_F(MaskOffsets, LoopIndexEndsWhereTheGameLeftIt)
{
    const struct {
        const gml::GMLVarHandle& sprite;
        int32_t loopIndex;
    } cases[] = {{gml::spr_802, 9},   {gml::spr_1141, 84}, {gml::spr_610, 52}, {gml::spr_1290, 14},
                 {gml::spr_1431, 12}, {gml::spr_1289, 20}, {gml::spr_1102, 17}};
    for (const auto& c : cases) {
        // Reset before each fill, so a value left by the previous sprite cannot satisfy the check.
        gml::Var(m_self, gml::kSlot_loop_index) = -1;
        Fill(c.sprite);
        EXPECT_EQ(LoopIndex(), c.loopIndex) << c.sprite.ToSprite()->GetIndex();
    }
}

TEST_F(MaskOffsets, WalkFrameOffsetsAreWrittenAlikeEachTime)
{
    const std::vector<int32_t> expected = {-6, -7, -8, -7, -6, -5, -4, -5, -5};
    gml::scr_set_walk_frame_offsets(m_self, m_self);
    EXPECT_EQ(Entries(gml::kSlot_walk_frame_offsets), expected);
    // The second call must write over the nine entries; appending would give eighteen.
    gml::scr_set_walk_frame_offsets(m_self, m_self);
    EXPECT_EQ(Entries(gml::kSlot_walk_frame_offsets), expected);
}

} // namespace
