#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/MaskMenuWorld.h"
#include "tests/support/DrawLogItems.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace maskmenutest;

std::string Golden(const char* name) { return std::string(GAME_FLOW_GOLDEN_DIR) + "/" + name; }

// An open frame with the band in and mask 2 highlighted, mask 1 locked: bars, band and ornaments, the shadows
// and entries 80 apart with 120 for the highlighted one, the highlighted mask over them, the shading, the name in
// its outline and the caption.
TEST_F(MaskMenuWorld, OpenFrame)
{
    BuildWorld(480, 270);
    Set(gml::kSlot_facing, 10);
    Set(gml::kSlot_game_value_221, 32);
    Set(gml::kSlot_game_value_321, 60);
    Set(gml::kSlot_menu_selection, 2);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("mask_menu_open_frame.txt"));
    EXPECT_EQ(Real(gml::kSlot_facing), 11);
    EXPECT_EQ(Real(gml::kSlot_copy_y), 80 + 80 + 120 + 80);
    EXPECT_EQ(Real(gml::kSlot_menu_selected_offset), 160);
}

// The band slides in by 8 a frame to 32; only then does the column ease a tenth of the way toward putting the
// highlighted entry at the middle of the view.
TEST_F(MaskMenuWorld, OpeningSlidesTheBandThenEasesTheColumn)
{
    BuildWorld(480, 270);
    Set(gml::kSlot_menu_selection, 1);
    for (double band : {8, 16, 24, 32}) {
        DrawFrames(1);
        EXPECT_EQ(Real(gml::kSlot_game_value_221), band);
        EXPECT_EQ(Real(gml::kSlot_game_value_321), 270 + 40);
    }
    double column = 310;
    for (int32_t frame = 0; frame < 3; ++frame) {
        DrawFrames(1);
        column += (270.0 / 2 - 1 * 80 - column) * 0.1;
        EXPECT_DOUBLE_EQ(Real(gml::kSlot_game_value_321), column) << "frame " << frame;
    }
    EXPECT_EQ(Real(gml::kSlot_game_value_221), 32);
    EXPECT_EQ(Real(gml::kSlot_menu_amount_257), 32);
}

struct CloseCase {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t bandFrames;
    double bandEnd;
};

class MaskMenuClosing : public MaskMenuWorld, public testing::WithParamInterface<CloseCase> {};

// After the choice: the column falls with acceleration until it is below the room, the band slides back by 2 to
// 32 - W / 400 x 32 or just past it, the bars close by 2, and the frame after they are shut the screen goes.
TEST_P(MaskMenuClosing, FallSlideCloseAndGo)
{
    const CloseCase& c = GetParam();
    BuildWorld(c.width, c.height);
    Set(gml::kSlot_game_value_221, 32);
    Set(gml::kSlot_game_value_321, c.height + 40 - 20);
    Set(gml::kSlot_mode, 0);
    DrawFrames(3);
    EXPECT_EQ(Real(gml::kSlot_game_value_321), c.height + 40 - 20 + 8 + 8.5 + 9);
    EXPECT_EQ(Real(gml::kSlot_game_value_459), 9.5);
    EXPECT_EQ(Real(gml::kSlot_game_value_221), 32) << "the band waits for the column";
    DrawFrames(c.bandFrames);
    EXPECT_EQ(Real(gml::kSlot_game_value_221), c.bandEnd);
    EXPECT_EQ(Real(gml::kSlot_menu_amount_257), 32) << "the bars wait for the band";
    DrawFrames(16);
    EXPECT_EQ(Real(gml::kSlot_menu_amount_257), 0);
    ASSERT_EQ(InstancesOf(obj_menu_controller_137).size(), 1u);
    DrawFrames(1);
    EXPECT_TRUE(InstancesOf(obj_menu_controller_137).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskMenuClosing,
                         testing::Values(CloseCase{"View400BandBackTo0", 400, 225, 16, 0},
                                         CloseCase{"View480BandPastMinus6_4", 480, 270, 20, -8}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// While global.menu_flag_691 is set nothing is drawn, nothing moves and nothing goes; no random draw is made.
TEST_F(MaskMenuWorld, TheFlagHoldsEverything)
{
    BuildWorld(480, 270);
    Set(gml::kSlot_mode, 0);
    Set(gml::kSlot_menu_amount_257, 0);
    Set(gml::kSlot_game_value_221, -20);
    Global(gml::kGlobal_menu_flag_691) = 1;
    const size_t before = Draws().Lines().size();
    Frames(2);
    const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
    EXPECT_EQ(Count(lines, "item "), 0u);
    EXPECT_EQ(Count(lines, "text "), 0u);
    EXPECT_EQ(Count(lines, "quads "), 0u);
    EXPECT_EQ(Real(gml::kSlot_facing), 0);
    EXPECT_EQ(InstancesOf(obj_menu_controller_137).size(), 1u);
    EXPECT_EQ(GetRandomDrawCount(), 0);
}

// A locked highlighted mask is drawn black and its name is drawn, its caption is not.
TEST_F(MaskMenuWorld, ALockedHighlightedMaskIsBlackWithoutCaption)
{
    BuildWorld(480, 270);
    Set(gml::kSlot_menu_selection, 1);
    const std::vector<std::string> lines = FrameLines();
    EXPECT_GT(Count(lines, "\"Mask B\""), 0u);
    EXPECT_EQ(Count(lines, "CAPTION"), 0u);
    EXPECT_TRUE(gml::Var(screen, gml::kSlot_current_colour) == gml::c_black);
    // The highlighted mask is the last item of the column, drawn in black at full alpha.
    std::string last;
    for (const std::string& line : lines)
        if (line.rfind("  item ", 0) == 0)
            last = line;
    EXPECT_NE(last.find("rgba 0 0 0 1"), std::string::npos) << last;

    Set(gml::kSlot_menu_selection, 2);
    EXPECT_GT(Count(FrameLines(), "\"CAPTION C\""), 0u) << "an unlocked one has its caption";
}

// Without entries the column draws none, yet the highlighted mask is still drawn after it.
TEST_F(MaskMenuWorld, WithoutEntriesTheHighlightedMaskIsStillDrawn)
{
    BuildWorld(480, 270);
    Set(gml::kSlot_leaderboard_scores, 0);
    Set(gml::kSlot_menu_selected_offset, 0);
    const std::vector<kit::DrawItem> items = kit::DrawItems(FrameLines());
    EXPECT_EQ(items.size(), 3u) << "two ornaments and the highlighted mask";
    EXPECT_EQ(Real(gml::kSlot_copy_y), 0);
}

} // namespace
