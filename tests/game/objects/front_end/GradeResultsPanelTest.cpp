#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/objects/front_end/results/GradeResultsScreen.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"

namespace {

using namespace creditscreenstest;
using gml::Global;

// A drawn text of the log: its text and where.
struct PanelText {
    std::string text;
    double x;
    double y;
};

// The results screen's step: the reveal of the statistics lines, the grade and the confirm. The screen is built
// with `lines` statistics lines (events 1517 on); the first frame's reveal is undone, so a test starts with no
// line revealed and the reveal timer where it puts it.
class GradeResultsPanel : public CreditScreensWorld {
protected:
    void BuildPanel(int32_t lines, double score = 5000, double facing = 0)
    {
        m_beforeCreate = [lines, score] {
            Global(gml::kGlobal_score) = score;
            std::vector<int32_t> stats;
            for (int32_t k = 0; k < lines; ++k)
                stats.push_back(1517 + k);
            AddStats(stats);
        };
        BuildScreen(obj_results_screen);
        gml::Var(Screen(), gml::kSlot_line_index) = 0;
        gml::Var(Screen(), gml::kSlot_facing) = facing;
    }
    gml::GMLObjectInstance* Screen() const { return ScreenOf(obj_results_screen); }
    double LineIndex() const { return Real(Screen(), gml::kSlot_line_index); }
    // The texts drawn in the frame in font `font` (its place among the fixture's fonts: 10, 11, 14, 15, 17, 18, 19,
    // 20, 21, 53).
    static std::vector<PanelText> Texts(const std::vector<std::string>& lines, int32_t font)
    {
        std::vector<PanelText> texts;
        const std::string prefix = "text font " + std::to_string(font) + " \"";
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) != 0)
                continue;
            const size_t end = line.find("\" align ", prefix.size()); // the text may hold quotes
            const size_t at = line.find(" at ", end);
            char* rest = nullptr;
            const double x = std::strtod(line.c_str() + at + 4, &rest);
            const double y = -std::strtod(rest, nullptr);
            texts.push_back({line.substr(prefix.size(), end - prefix.size()), x, y});
        }
        return texts;
    }
    // The pointer known inside the window first, then the button down: from the next frame on it is held.
    void HoldLeftButton()
    {
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        InputPass();
    }
    void RunUntilRevealed(int32_t limit = 2000)
    {
        for (int32_t n = 0; n < limit && Real(Screen(), gml::kSlot_screen_flag_358) == 0; ++n)
            Frame();
    }
};

// facing 162: the next step brings it to 180, the one after reveals the first line; then one line every 11
// steps.
TEST_F(GradeResultsPanel, RevealsTheFirstLineAfterTheTimerThenOneEvery11Steps)
{
    BuildPanel(3, 5000, 162);
    Frame();
    EXPECT_EQ(LineIndex(), 0);
    Frame();
    EXPECT_EQ(LineIndex(), 1);
    Frames(10);
    EXPECT_EQ(LineIndex(), 1);
    Frame();
    EXPECT_EQ(LineIndex(), 2);
    Frames(11);
    EXPECT_EQ(LineIndex(), 3);
    Frames(22);
    EXPECT_EQ(LineIndex(), 3) << "no more than the list holds";
}

// With 15 lines revealed only the newest 13 are stacked, newest at y 190, the oldest shown at 46.
TEST_F(GradeResultsPanel, StacksOnlyTheNewest13Lines)
{
    BuildPanel(15);
    gml::Var(Screen(), gml::kSlot_line_index) = 15;
    const std::vector<PanelText> stacked = Texts(FrameLines(), 5);
    ASSERT_EQ(stacked.size(), 13u);
    EXPECT_EQ(stacked.front().text, "Event 1531") << "the newest first";
    EXPECT_EQ(stacked.front().y, 190);
    EXPECT_EQ(stacked.back().text, "Event 1519");
    EXPECT_EQ(stacked.back().y, 46);
}

// After the last line the caption slides from -10 to 280 in 29 steps; the step after reveals the grade, flashes,
// draws the letter at once and asks for the achievements once.
TEST_F(GradeResultsPanel, TheGradeSlidesIn29StepsAndIsRevealedOnce)
{
    BuildPanel(0, 15001);
    gml::Var(Screen(), gml::kSlot_grade_caption_x) = -10;
    Frames(29);
    EXPECT_EQ(Real(Screen(), gml::kSlot_grade_caption_x), 280);
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_358), 0);
    const std::vector<std::string> revealing = FrameLines();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_358), 1);
    EXPECT_EQ(Real(Screen(), gml::kSlot_setpiece_flag_161), 1) << "the flash is set for the draw";
    const std::vector<PanelText> letters = Texts(revealing, 2);
    ASSERT_EQ(letters.size(), 1u) << "the letter grade in the very step that reveals it";
    EXPECT_EQ(letters[0].text, "A+");
    Frames(30);
    EXPECT_EQ(Calls("scr_unlock_achievement"), std::vector<std::string>{"scr_unlock_achievement ACH_ACED_IT"});
    EXPECT_EQ(Calls("scr_check_achievement_get_a_life").size(), 1u);
}

TEST_F(GradeResultsPanel, OnlyAnAPlusIsAced)
{
    BuildPanel(0, 15000); // exactly par: "A"
    RunUntilRevealed();
    ASSERT_EQ(Real(Screen(), gml::kSlot_screen_flag_358), 1);
    EXPECT_EQ(Text(Screen(), gml::kSlot_grade_text), "A");
    EXPECT_TRUE(Calls("scr_unlock_achievement").empty());
    EXPECT_EQ(Calls("scr_check_achievement_get_a_life").size(), 1u);
}

// The title block is drawn from the step after the reveal on (it comes before the grade in the step).
TEST_F(GradeResultsPanel, TheTitleBlockFollowsTheReveal)
{
    BuildPanel(0);
    auto titled = [](const std::vector<std::string>& lines) {
        for (const PanelText& text : Texts(lines, 4))
            if (text.text.rfind("YOU ARE", 0) == 0)
                return true;
        return false;
    };
    std::vector<std::string> lines;
    while (Real(Screen(), gml::kSlot_screen_flag_358) == 0) {
        lines = FrameLines();
        EXPECT_FALSE(titled(lines));
    }
    EXPECT_TRUE(titled(FrameLines()));
}

TEST_F(GradeResultsPanel, TheTopBlocksShowTheLevelTimeAndScores)
{
    m_beforeCreate = [] {
        Global(gml::kGlobal_score) = 4321;
        Global(gml::kGlobal_screen_counter_304) = 119;
        Global(gml::kGlobal_screen_array_272).Index(1) = 9999;
    };
    BuildScreen(obj_results_screen);
    const std::vector<PanelText> blocks = Texts(FrameLines(), 4);
    ASSERT_GE(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].text, "LEVEL \"Harbour\"#TIME 1s") << "119 steps show 1 whole second";
    EXPECT_EQ(blocks[2].text, "BEST 9999#SCORE 4321");
}

struct ResultsConfirmCase {
    const char* name;
    int32_t gamepad;
    bool revealed;
    bool mouse;
    uint32_t buttons; // held in the confirming frame
    int32_t locked;
};

class ResultsConfirm : public GradeResultsPanel, public testing::WithParamInterface<ResultsConfirmCase> {};

TEST_P(ResultsConfirm, LeavesOnlyOnceTheGradeShows)
{
    const ResultsConfirmCase& c = GetParam();
    BuildPanel(0);
    Global(gml::kGlobal_gamepad_mode) = c.gamepad;
    if (c.revealed)
        RunUntilRevealed();
    else
        Frame();
    ASSERT_EQ(Real(Screen(), gml::kSlot_screen_flag_358), c.revealed ? 1 : 0);
    if (c.mouse)
        HoldLeftButton();
    m_pad.buttons = c.buttons;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), c.locked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsConfirm,
    testing::Values(ResultsConfirmCase{"MouseHeld", 0, true, true, 0, 1},
                    ResultsConfirmCase{"MouseBeforeTheReveal", 0, false, true, 0, 0},
                    ResultsConfirmCase{"PadStart", 1, true, false, 16, 1},
                    ResultsConfirmCase{"PadButton11", 1, true, false, 4096, 1},
                    ResultsConfirmCase{"PadButton12IsNoConfirm", 1, true, false, 8192, 0},
                    ResultsConfirmCase{"PadBeforeTheReveal", 1, false, false, 16, 0},
                    ResultsConfirmCase{"PadInMouseMode", 0, true, false, 16, 0}),
    [](const testing::TestParamInfo<ResultsConfirmCase>& info) { return std::string(info.param.name); });

// A press held from before the reveal is used up there: it must be released and pressed again.
TEST_F(GradeResultsPanel, APadPressHeldFromBeforeTheRevealDoesNotConfirm)
{
    BuildPanel(0);
    Global(gml::kGlobal_gamepad_mode) = 1;
    m_pad.buttons = 16;
    RunUntilRevealed();
    Frames(3);
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 0);
    m_pad.buttons = 0;
    Frame();
    m_pad.buttons = 16;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 1);
}

// The host leaves gamepad mode at any key or click, so the handler is called as the mouse event would call it.
TEST_F(GradeResultsPanel, TheMouseIsIgnoredInGamepadMode)
{
    BuildPanel(0);
    RunUntilRevealed();
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::obj_results_screen_mouse_global_left_button(Screen(), Screen());
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 0);
    Global(gml::kGlobal_gamepad_mode) = 0;
    gml::obj_results_screen_mouse_global_left_button(Screen(), Screen());
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 1);
}

TEST_F(GradeResultsPanel, TheRKeyDoesNothing)
{
    BuildPanel(0);
    RunUntilRevealed();
    SetKey(Platform::Scancode::R, true);
    Frame();
    SetKey(Platform::Scancode::R, false);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 0);
}

} // namespace
