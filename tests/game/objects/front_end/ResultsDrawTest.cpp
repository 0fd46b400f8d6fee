#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/objects/front_end/ResultsWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace resultstest;
using gml::Global;

// The results screen's frames. The level: 2540 points over 6 lines (line 5 last with 40), after 180000 before.
class ResultsDraw : public ScreenWorld {
protected:
    void BuildLevel(double lineFive = 40)
    {
        m_beforeCreate = [lineFive] {
            Global(gml::kGlobal_bonus_points) = 1200;
            Global(gml::kGlobal_kill_points) = 800;
            Global(gml::kGlobal_game_flag_643) = 300;
            Global(gml::kGlobal_screen_counter_304) = 17600;
            Global(gml::kGlobal_game_flag_653) = 0;
            Global(gml::kGlobal_game_flag_654) = lineFive;
            Global(gml::kGlobal_game_flag_659) = 0;
            Global(gml::kGlobal_score_total) = 180000;
            Global(gml::kGlobal_screen_flag_620) = 0;
            for (int32_t k = 0; k < 3; ++k) // the unlocks of 50000 to 150000
                Global(gml::kGlobal_ach_new_friends_progress).Index(k) = 1;
        };
        BuildScreen(rm_127);
    }
    gml::GMLObjectInstance* Screen138() const { return ScreenOf(obj_screen_138); }
    static std::string Golden(const char* name) { return std::string(TITLE_GOLDEN_DIR) + "/" + name; }
    static size_t Count(const std::vector<std::string>& lines, const std::string& prefix)
    {
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    static std::vector<std::string> Texts(const std::vector<std::string>& lines)
    {
        std::vector<std::string> texts;
        for (const std::string& line : lines)
            if (line.rfind("text font 2 ", 0) == 0) // the third font added: font 2, the next-unlock text
                texts.push_back(line.substr(12, line.find('"', 13) - 11));
        return texts;
    }
};

// Frame 226: lines 0 and 1 counted, line 2 counting; the band, the silhouettes, the table with its outline, no wash
// (the fade-in is over), no stripes yet, the scan lines and the vignette.
TEST_F(ResultsDraw, MidTable)
{
    BuildLevel();
    Frames(224);
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Real(Screen138(), gml::kSlot_line_index), 2);
    EXPECT_GT(Element(Screen138(), gml::kSlot_score_shown, 2), 0);
    EXPECT_LT(Element(Screen138(), gml::kSlot_score_shown, 2), 300);
    KIT_EXPECT_GOLDEN(lines, Golden("results_mid_table.txt"));
}

// Once the table is complete and the closing phase full: the nine stripes and the next-unlock text.
TEST_F(ResultsDraw, TheEnd)
{
    BuildLevel();
    for (int32_t frame = 0; frame < 600 && Real(Screen138(), gml::kSlot_speed_factor) < 1; ++frame)
        Frame();
    ASSERT_GE(Real(Screen138(), gml::kSlot_speed_factor), 1);
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"\"17460 POINTS TO THE NEXT UNLOCK\"",
                                                      "\"17460 POINTS TO THE NEXT UNLOCK\""}))
        << "200000 - (180000 + 2540), twice one pixel apart";
    KIT_EXPECT_GOLDEN(lines, Golden("results_end.txt"));
}

// The stripes and the text exist only while speed_factor is above 0.
TEST_F(ResultsDraw, TheClosingPartsOnlyWhileTheClosingPhaseRuns)
{
    BuildLevel();
    Frames(20);
    const std::vector<std::string> before = FrameLines();
    gml::Var(Screen138(), gml::kSlot_speed_factor) = 0.5;
    gml::Var(Screen138(), gml::kSlot_line_index) = 0; // the step's own rise is not reached
    const std::vector<std::string> during = FrameLines();
    EXPECT_TRUE(Texts(before).empty());
    EXPECT_EQ(Texts(during).size(), 2u);
    EXPECT_EQ(Count(during, "quads segment") - Count(before, "quads segment"), 9u) << "nine stripes";
}

struct NoticeCase {
    const char* name;
    int32_t count;     // global.screen_timer_227
    int32_t complete;  // unlocks_complete
    std::string text;  // empty: none
};

class Notice : public ResultsDraw, public testing::WithParamInterface<NoticeCase> {};

TEST_P(Notice, NamesTheMissingPointsOrTheEarnedUnlock)
{
    const NoticeCase& c = GetParam();
    BuildLevel(0); // the closing phase runs from the first step
    Global(gml::kGlobal_screen_timer_227) = c.count;
    gml::Var(Screen138(), gml::kSlot_unlocks_complete) = c.complete;
    gml::Var(Screen138(), gml::kSlot_unlock_threshold) = 200000;
    gml::Var(Screen138(), gml::kSlot_cumulative_score) = 180000;
    const std::vector<std::string> lines = FrameLines();
    const std::vector<std::string> texts = Texts(lines);
    if (c.text.empty()) {
        EXPECT_TRUE(texts.empty());
        EXPECT_EQ(Narrow(gml::string(gml::Var(Screen138(), gml::kSlot_title_text))), "");
    } else {
        EXPECT_EQ(texts, (std::vector<std::string>{"\"" + c.text + "\"", "\"" + c.text + "\""}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Notice,
    testing::Values(NoticeCase{"MissingPoints", 0, 0, "20000 POINTS TO THE NEXT UNLOCK"},
                    NoticeCase{"OneEarned", 1, 0, "NEW WEAPON UNLOCKED"},
                    NoticeCase{"TwoEarned", 2, 0, "NEW WEAPON UNLOCKED"},
                    NoticeCase{"AllEarnedNone", 0, 1, ""}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// After the confirm the wash fades the picture out over 36 draws; from the draw in which pulse_angle is 0 room 126
// is requested every frame, and the room changes with the next frame.
TEST_F(ResultsDraw, TheFadeOutTakes36DrawsThenRoom126)
{
    BuildLevel();
    Frames(18);
    gml::GMLObjectInstance* screen = Screen138();
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 180) << "the fade-in is over after 18 draws";
    gml::Var(screen, gml::kSlot_menu_locked) = 1;
    Frames(36);
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 0);
    EXPECT_TRUE(gml::room == gml::rm_127);
    const std::vector<std::string> leaving = FrameLines();
    EXPECT_TRUE(gml::Var(screen, gml::kSlot_menu_room_151) == gml::rm_126);
    EXPECT_EQ(Count(leaving, "pass type QV_BlendSubtractive"), 2u)
        << "the shade and the finish, no wash in the leaving frame";
    Frame();
    EXPECT_TRUE(gml::room == gml::rm_126);
    EXPECT_TRUE(InstancesOf(obj_screen_138).empty());
}

} // namespace
