#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/objects/front_end/results/ResultsScreen.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "host/world/drawing/SurfaceManager.h"
#include "tests/game/objects/front_end/ResultsWorld.h"

namespace {

using namespace resultstest;
using gml::Global;

// The level's breakdown as the level leaves it.
struct Breakdown {
    double bonus = 0;      // line 0
    double kills = 0;      // line 1
    double combos = 0;     // line 2
    double steps = 18000;  // the play time, for line 3
    double variety = 0;    // line 4
    double spread = 0;     // line 5
    double hidden = 0;     // line 6
    double totalBefore = 0;
};

class Results : public ScreenWorld {
protected:
    void BuildResults(const Breakdown& level, std::function<void()> more = {})
    {
        m_beforeCreate = [level, more] {
            Global(gml::kGlobal_bonus_points) = level.bonus;
            Global(gml::kGlobal_kill_points) = level.kills;
            Global(gml::kGlobal_game_flag_643) = level.combos;
            Global(gml::kGlobal_screen_counter_304) = level.steps;
            Global(gml::kGlobal_game_flag_653) = level.variety;
            Global(gml::kGlobal_game_flag_654) = level.spread;
            Global(gml::kGlobal_game_flag_659) = level.hidden;
            Global(gml::kGlobal_score_total) = level.totalBefore;
            Global(gml::kGlobal_screen_flag_620) = 2;
            if (more)
                more();
        };
        BuildScreen(rm_127);
    }
    gml::GMLObjectInstance* Screen138() const { return ScreenOf(obj_screen_138); }
    double Shown(int32_t line) const { return Element(Screen138(), gml::kSlot_score_shown, line); }
    // The calls up to the first step's platform update.
    std::vector<std::string> CreateCalls() const
    {
        const auto end = std::find(m_calls.begin(), m_calls.end(), "scr_steam_update");
        return {m_calls.begin(), end};
    }
    void Earned(int32_t count)
    {
        for (int32_t k = 0; k < count; ++k)
            Global(gml::kGlobal_ach_new_friends_progress).Index(k) = 1;
    }
};

// ---- The tables ----

TEST(ResultsTables, SeventeenLevelRoomsGivePositionsOneToSeventeen)
{
    const auto rows = gml::ResultsLevelPositions();
    ASSERT_EQ(rows.size(), 17u);
    std::set<int32_t> positions;
    std::set<const gml::GMLVarHandle*> rooms;
    for (const gml::LevelPositionRow& row : rows) {
        positions.insert(row.position);
        rooms.insert(row.room);
    }
    EXPECT_EQ(positions.size(), 17u);
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), 17);
    EXPECT_EQ(rooms.size(), 17u) << "each room once";
    EXPECT_EQ(std::vector<int32_t>(gml::ResultsLineLabels().begin(), gml::ResultsLineLabels().end()),
              (std::vector<int32_t>{1570, 1571, 1572, 1648, 1574, 1575, 1576}));
}

// ---- Create ----

struct ScriptsCase {
    const char* name;
    int32_t gunsFlag;  // global.screen_flag_648
    int32_t level;     // what scr_level_number answers
    int32_t eyeFlag;   // global.screen_flag_642
    int32_t padMode;
    std::vector<std::string> calls;
};

class ResultsScripts : public Results, public testing::WithParamInterface<ScriptsCase> {};

TEST_P(ResultsScripts, RunInTheLevelsOrder)
{
    const ScriptsCase& c = GetParam();
    m_levelNumber = c.level;
    BuildResults({}, [&c] {
        Global(gml::kGlobal_screen_flag_648) = c.gunsFlag;
        Global(gml::kGlobal_screen_flag_642) = c.eyeFlag;
        Global(gml::kGlobal_gamepad_mode) = c.padMode;
    });
    EXPECT_EQ(CreateCalls(), c.calls);
    EXPECT_EQ(Global(gml::kGlobal_screen_flag_642).ToReal(), 0) << "cleared in every case";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsScripts,
    testing::Values(
        ScriptsCase{"GunsOnLevel5EyeFlagPadMode", 1, 5, 1, 1,
                    {"scr_level_number", "scr_unlock_achievement ACH_THESE_ARE_MY_GUNS",
                     "scr_save_achievement_progress", "scr_check_achievement_new_friends", "scr_init_input_latches",
                     "scr_weapon_variety_bonus", "scr_kill_spread_bonus", "scr_check_achievement_eye_for_details",
                     "scr_check_achievement_animals_fighting", "scr_check_achievement_zoo_keeper"}},
        ScriptsCase{"GunsFlagOnAnotherLevel", 1, 4, 0, 0,
                    {"scr_level_number", "scr_save_achievement_progress", "scr_check_achievement_new_friends",
                     "scr_weapon_variety_bonus", "scr_kill_spread_bonus", "scr_check_achievement_animals_fighting",
                     "scr_check_achievement_zoo_keeper"}},
        ScriptsCase{"NoFlags", 0, 5, 0, 0,
                    {"scr_save_achievement_progress", "scr_check_achievement_new_friends",
                     "scr_weapon_variety_bonus", "scr_kill_spread_bonus", "scr_check_achievement_animals_fighting",
                     "scr_check_achievement_zoo_keeper"}}),
    [](const testing::TestParamInfo<ScriptsCase>& info) { return std::string(info.param.name); });

TEST_F(Results, TheCreateSettlesTheLevel)
{
    // The bonus scripts add to their globals before the amounts are read.
    BuildResults({1000, 2000, 300, 17000, 400, 500, 60, 180000}, [this] {
        Global(gml::kGlobal_level_room) = gml::rm_37;
        FakeStub("scr_weapon_variety_bonus", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            Global(gml::kGlobal_game_flag_653) += 1000;
            return gml::GMLVarHandle();
        });
    });
    gml::GMLObjectInstance* screen = Screen138();
    ASSERT_NE(screen, nullptr);
    std::vector<double> amounts;
    for (int32_t line = 0; line < 7; ++line)
        amounts.push_back(Element(screen, gml::kSlot_score_values, line));
    EXPECT_EQ(amounts, (std::vector<double>{1000, 2000, 300, 500, 1400, 500, 60}));
    const double score = 1000 + 2000 + 300 + 500 + 1400 + 500 + 60;
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), score);
    EXPECT_EQ(Global(gml::kGlobal_score_total).ToReal(), 180000 + score);
    EXPECT_EQ(Global(gml::kGlobal_screen_value_690).Index(2).ToReal(), score) << "element screen_flag_620";
    EXPECT_EQ(Global(gml::kGlobal_menu_amount_146).ToReal(), 5) << "room 37 is the fifth level";
    EXPECT_TRUE(Global(gml::kGlobal_last_room) == gml::rm_1);
    EXPECT_EQ(Narrow(gml::string(gml::Var(screen, gml::kSlot_par_text))), "/13000 PTS")
        << "par 28000: 28000 x 7/15 / 500 = 26.13, to 26 x 500";
    EXPECT_EQ(Narrow(gml::string(gml::Var(screen, gml::kSlot_enemy_type).Index(3))), "TIME BONUS");
    EXPECT_EQ(InstancesOf(obj_screen_part_139).size(), 5u);
    EXPECT_TRUE(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()));
}

// The create frees the surface the global held before making the table's: a results screen after another loses no
// surface slot.
TEST_F(Results, TheCreateGivesBackTheSurfaceTheGlobalHeld)
{
    BuildResults({}, [] { gml::surface_create(Global(gml::kGlobal_view_surface), 32, 32); });
    int32_t held = 0;
    for (int32_t id = 0; id < 32; ++id)
        held += World().Surfaces().SurfaceExists(id) ? 1 : 0;
    Frames(2); // a freed surface goes at the second frame end
    held = 0;
    for (int32_t id = 0; id < 32; ++id)
        held += World().Surfaces().SurfaceExists(id) ? 1 : 0;
    EXPECT_EQ(held, 1);
}

struct TimeCase {
    const char* name;
    double steps;
    double bonus;
};

class TimeBonus : public Results, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimeBonus, IsHalfAPointPerStepUnder18000)
{
    Breakdown level;
    level.steps = GetParam().steps;
    BuildResults(level);
    EXPECT_EQ(Element(Screen138(), gml::kSlot_score_values, 3), GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeBonus,
                         testing::Values(TimeCase{"At18000", 18000, 0}, TimeCase{"Beyond18000NeverNegative", 25000, 0},
                                         TimeCase{"At17000", 17000, 500}, TimeCase{"OneStepUnderFloorsToZero", 17999, 0},
                                         TimeCase{"At0", 0, 9000}),
                         [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// ---- Unlocks ----

struct UnlockCase {
    const char* name;
    int32_t earned;
    double before;
    double after;
    int32_t count;     // global.screen_timer_227
    double threshold;  // unlock_threshold
    int32_t complete;
};

class Unlocks : public Results, public testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, CountTheThresholdsTheLevelCrossed)
{
    const UnlockCase& c = GetParam();
    Breakdown level;
    level.bonus = c.after - c.before;
    level.totalBefore = c.before;
    BuildResults(level, [this, &c] { Earned(c.earned); });
    gml::GMLObjectInstance* screen = Screen138();
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToReal(), c.count);
    EXPECT_EQ(Real(screen, gml::kSlot_unlock_threshold), c.threshold);
    EXPECT_EQ(Real(screen, gml::kSlot_cumulative_score), c.after);
    EXPECT_EQ(Real(screen, gml::kSlot_unlocks_complete), c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unlocks,
    testing::Values(UnlockCase{"OneCrossed", 3, 180000, 210000, 1, 200000, 0},
                    UnlockCase{"TwoCrossed", 3, 180000, 260000, 2, 250000, 0},
                    UnlockCase{"NoneCrossed", 3, 180000, 190000, 0, 200000, 0},
                    // Mended: the game's C > T never counted a score landing exactly on a threshold.
                    UnlockCase{"LandingExactlyOnAThresholdCounts", 3, 180000, 200000, 1, 200000, 0},
                    UnlockCase{"StartingOnAThresholdDoesNotCountItAgain", 4, 200000, 210000, 0, 250000, 0},
                    UnlockCase{"FifteenEarnedTwoCrossedCountsOne", 15, 790000, 860000, 1, 850000, 0},
                    UnlockCase{"AllEarned", 16, 790000, 900000, 0, 850000, 1}),
    [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// ---- Counting ----

// A line's label animates 45 steps (4 a step up to 180), then its amount counts: 1234 as eleven steps of 100, four
// of 10, eighteen of 5 and the last step to 1234, after which the next line starts.
TEST_F(Results, AnAmountOf1234CountsIn34Steps)
{
    Breakdown level;
    level.bonus = 1234;
    level.spread = 7; // keeps the closing phase off
    BuildResults(level);
    gml::GMLObjectInstance* screen = Screen138();
    Frames(44);
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 0), 180) << "after 45 steps";
    EXPECT_EQ(Shown(0), 0);
    std::vector<double> counted;
    while (Shown(0) < 1234 && counted.size() < 40) {
        Frame();
        counted.push_back(Shown(0));
    }
    ASSERT_EQ(counted.size(), 34u);
    EXPECT_EQ(counted[10], 1100);
    EXPECT_EQ(counted[14], 1140);
    EXPECT_EQ(counted[32], 1230);
    EXPECT_EQ(Real(screen, gml::kSlot_line_index), 1) << "line 1 starts in the step that completes line 0";
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 1), 4);
}

// Holding the left button hurries: 18 label steps of 10, then the amount at once: 19 steps a line.
TEST_F(Results, HurryingTakes19StepsALine)
{
    Breakdown level;
    level.bonus = 5000;
    level.kills = 7000;
    level.spread = 40;
    BuildResults(level);
    gml::GMLObjectInstance* screen = Screen138();
    Devices().mouse.inside = true;
    InputPass(); // the pointer is known inside before a button counts
    Devices().mouse.left = true;
    InputPass();
    std::vector<double> lineAt;
    for (int32_t step = 0; step < 57; ++step) {
        Frame();
        lineAt.push_back(Real(screen, gml::kSlot_line_index));
    }
    EXPECT_EQ(Real(screen, gml::kSlot_skip_held), 1);
    auto firstStepAt = [&lineAt](double line) {
        return std::find(lineAt.begin(), lineAt.end(), line) - lineAt.begin();
    };
    // Line 0's label had one step of 4 in the create's frame, before the button was read.
    EXPECT_EQ(firstStepAt(1), 18);
    // Line 1's label began in the step that completed line 0: 19 steps from its first to its amount.
    EXPECT_EQ(firstStepAt(2) - firstStepAt(1) + 1, 19);
    EXPECT_EQ(Shown(1), 7000);
}

// A negative amount jumps to its value in its first counting step; line 6 counts in the score but is never shown.
TEST_F(Results, ANegativeAmountJumpsAndLineSixIsNeverShown)
{
    Breakdown level;
    level.bonus = -50;
    level.hidden = 900;
    BuildResults(level);
    Frames(44);
    EXPECT_EQ(Shown(0), 0);
    Frame();
    EXPECT_EQ(Shown(0), -50);
    Frames(400);
    EXPECT_EQ(Real(Screen138(), gml::kSlot_line_index), 6) << "all six shown lines done";
    EXPECT_EQ(Shown(6), 0);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 850);
}

// With line 5's amount 0 its shown amount equals it from the start: the closing phase runs from the first step.
TEST_F(Results, AZeroLineFiveLetsTheClosingPhaseRiseAtOnce)
{
    Breakdown level;
    level.bonus = 3000;
    BuildResults(level);
    gml::GMLObjectInstance* screen = Screen138();
    EXPECT_EQ(Real(screen, gml::kSlot_speed_factor), 0.025) << "the create's frame's step";
    Frames(39);
    EXPECT_GE(Real(screen, gml::kSlot_speed_factor), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_line_index), 0) << "while the table is still being revealed";
}

// The level-score line is red below the target (the digits of par_text) and lime from it on.
class TargetColour : public Results, public testing::WithParamInterface<double> {};

TEST_P(TargetColour, IsRedBelow13000AndLimeFromIt)
{
    Breakdown level;
    level.bonus = GetParam();
    BuildResults(level);
    EXPECT_EQ(*gml::Var(Screen138(), gml::kSlot_back_colour).ToColour(),
              *(GetParam() < 13000 ? gml::c_red : gml::c_lime).ToColour());
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetColour, testing::Values(12999.0, 13000.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Score" + std::to_string(int32_t(info.param));
                         });

// ---- Confirm ----

struct MouseCase {
    const char* name;
    int32_t padMode;
    double closing;
    int32_t locked;
};

class MouseConfirm : public Results, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseConfirm, OnlyOnceTheClosingIsCompleteAndNotInPadMode)
{
    const MouseCase& c = GetParam();
    Breakdown level;
    level.spread = 10;
    BuildResults(level, [&c] { Global(gml::kGlobal_gamepad_mode) = c.padMode; });
    gml::GMLObjectInstance* screen = Screen138();
    gml::Var(screen, gml::kSlot_speed_factor) = c.closing;
    if (c.padMode == 1) {
        // The handler alone: a press of the real mouse would leave pad mode first.
        gml::obj_screen_138_global_left_press(screen, screen);
    } else {
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        Frame();
    }
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), c.locked);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseConfirm,
                         testing::Values(MouseCase{"Ready", 0, 1, 1}, MouseCase{"NotYet", 0, 0.975, 0},
                                         MouseCase{"PadModeIgnoresTheMouse", 1, 1, 0}),
                         [](const testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

// In pad mode the first step of a press of the confirm button (Start or global.menu_value_600) confirms and does
// not hurry; its held steps hurry; a release clears the latch.
TEST_F(Results, ThePadsPressConfirmsOnceThenHurries)
{
    Breakdown level;
    level.spread = 10;
    BuildResults(level, [] { Global(gml::kGlobal_gamepad_mode) = 1; });
    gml::GMLObjectInstance* screen = Screen138();
    auto confirms = [this] { return std::count(m_calls.begin(), m_calls.end(), "scr_pad_confirm_screen_138"); };
    m_pad.buttons = kit::PadButtonMask(11); // A, global.menu_value_600
    Frame();
    EXPECT_EQ(confirms(), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_skip_held), 0);
    Frames(2);
    EXPECT_EQ(confirms(), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_skip_held), 1);
    m_pad.buttons = 0;
    Frame();
    EXPECT_EQ(Real(screen, gml::kSlot_skip_held), 0);
    EXPECT_EQ(Real(screen, gml::kSlot_input_latch_a), 0);
    m_pad.buttons = kit::PadButtonMask(5); // Start
    Frame();
    EXPECT_EQ(confirms(), 2);
}

} // namespace
