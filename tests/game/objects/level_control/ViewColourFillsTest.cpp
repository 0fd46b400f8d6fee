/*
 * Checks a colour fill that flashes while a global counter runs down, and the lighting scripts it
 * calls on the way. The fixture builds the level and zeroes the counter and the flag, so a test
 * sets its own values after BuildFills. It then draws by calling the handler directly, or through
 * a whole draw pass when several fills share the counter. The colours are checked twice: as a
 * table of rows, and as the result of a draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_control/ViewColourFills.h"
#include "tests/game/objects/level_control/DialogueLevelWorld.h"

namespace leveltest::view_fill_cases {

using gml::Global;

TEST(ViewFillFlashColours, FourRowsOneForEachFlagAndMaskChoice)
{
    ASSERT_EQ(gml::FlashColourRows().size(), 4u);
    int32_t seen = 0;
    // Each row sets one bit, numbered 2 for the yellow flag plus 1 for mask 26; both together set
    // bit 3, value 8. Four rows giving 0xF means that no combination is missing or doubled.
    for (const gml::FlashColourRow& row : gml::FlashColourRows())
        seen |= 1 << ((row.yellowFlag ? 2 : 0) + (row.mask26 ? 1 : 0));
    EXPECT_EQ(seen, 0xF);
}

// The level room with the fills (object 23 is the fixture's floor; 313 a plain record), the lighting scripts
// recorded.
class ViewFill : public DialogueLevelWorld {
protected:
    void BuildFills(bool lighting)
    {
        m_liveOverlays = true;
        BuildDialogueLevel(obj_level_controller_69, rm_3);
        for (const char* name : {"scr_lighting_rotate_pink", "scr_lighting_rotate_yellow", "scr_lighting_death_blink"})
            Record(name);
        Global(gml::kGlobal_lighting_enabled) = lighting ? 1 : 0;
        Global(gml::kGlobal_enemy_amount_583) = 0;
        Global(gml::kGlobal_screen_flag_663) = 0;
        // The tests compare the whole call list, so calls made while the level was built must not
        // stay in it.
        m_calls.clear();
    }
};

// A counter of 8 lasts 8 draws: the remaining share runs 0.75, 0.5, 0.25, 1, 0.75, 0.5, 0.25, 0; the plug-in
// blinks at the start and turns pink at the end.
TEST_F(ViewFill, TheFlashCountsDownOnePerDraw)
{
    BuildFills(true);
    gml::GMLObjectInstance* fill = Make(obj_overlay_23);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_lighting_rotate_pink"}));
    m_calls.clear();
    Global(gml::kGlobal_enemy_amount_583) = 8;
    std::vector<double> shares;
    for (int32_t draw = 0; draw < 8; ++draw) {
        gml::obj_overlay_23_draw(fill, fill);
        shares.push_back(gml::Var(fill, gml::kSlot_slide_progress).ToReal());
    }
    // The shares follow the counter left after each draw, taken in fours: 7 gives 3/4, 4 gives a
    // full 1, 3 gives 3/4 again, and 0 gives 0. Quarters are exact in a double, so plain equality
    // works.
    EXPECT_EQ(shares, (std::vector<double>{0.75, 0.5, 0.25, 1, 0.75, 0.5, 0.25, 0}));
    EXPECT_TRUE(gml::Var(fill, gml::kSlot_text_colour) == gml::c_maroon) << "the last draw: the full colour";
    // A ninth draw with the counter already at 0 must neither take it below 0 nor add a lighting
    // call.
    gml::obj_overlay_23_draw(fill, fill);
    EXPECT_EQ(GlobalReal(gml::kGlobal_enemy_amount_583), 0);
    EXPECT_TRUE(gml::Var(fill, gml::kSlot_text_colour) == gml::c_black) << "the gradient alone";
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_lighting_death_blink", "scr_lighting_rotate_pink"}));
}

// The colours are held by address, so registering the cases reads no colour; the test reads them
// when it runs.
struct FlashCase {
    const char* name;
    int32_t flag663;
    bool mask26;
    const gml::GMLVarHandle* back;
    const gml::GMLVarHandle* text;
};

class ViewFillFlash : public ViewFill, public testing::WithParamInterface<FlashCase> {};

TEST_P(ViewFillFlash, ColoursByTheFlagAndTheMask)
{
    const FlashCase& c = GetParam();
    BuildFills(false);
    gml::GMLObjectInstance* fill = Make(obj_overlay_23);
    // The cases pass both 663 and 1 for a set flag, and both have to pick the yellow rows.
    Global(gml::kGlobal_screen_flag_663) = c.flag663;
    Global(gml::kGlobal_mask_number) = c.mask26 ? 26 : 0;
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_enemy_amount_583) = 1; // the share after the draw is 0: the colours unmixed
    gml::obj_overlay_23_draw(fill, fill);
    EXPECT_TRUE(gml::Var(fill, gml::kSlot_back_colour) == *c.back);
    EXPECT_TRUE(gml::Var(fill, gml::kSlot_text_colour) == *c.text);
    EXPECT_TRUE(m_calls.empty()) << "no plug-in call without the setting";
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewFillFlash,
                         testing::Values(FlashCase{"Red", 0, false, &gml::c_red, &gml::c_maroon},
                                         FlashCase{"RedMask26", 0, true, &gml::c_red, &gml::c_red},
                                         FlashCase{"Yellow", 663, false, &gml::c_yellow, &gml::c_orange},
                                         FlashCase{"YellowMask26", 1, true, &gml::c_red, &gml::c_black}),
                         [](const testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

// Every instance takes its own one from the counter in each draw pass.
TEST_F(ViewFill, TwoFillsTakeTwoPerDraw)
{
    BuildFills(false);
    Make(obj_overlay_23);
    Make(obj_overlay_23);
    // One pass over two fills takes 8 to 6, where a count kept once per frame would leave 7.
    Global(gml::kGlobal_enemy_amount_583) = 8;
    DrawPass();
    EXPECT_EQ(GlobalReal(gml::kGlobal_enemy_amount_583), 6);
    EXPECT_EQ(Calls("scr_lighting_death_blink") + Calls("scr_lighting_rotate_pink"), 0u) << "the setting is off";
}

} // namespace leveltest::view_fill_cases
