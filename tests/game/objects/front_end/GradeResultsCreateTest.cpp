/*
 * Tests what the results screen computes when it is created: the grade, the stored records and
 * uploads, the player's title, the particle field and the summary values. Each fixture test first
 * puts a hook in m_beforeCreate that fills the globals, then calls BuildScreen, and finally reads
 * the finished screen's slots and the changed globals. That order matters, since the create takes
 * its input from those globals. Grades, records and titles run as parameter tables, with one new
 * world for each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/front_end/results/GradeResultsScreen.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"

namespace {

using namespace creditscreenstest;
using gml::Global;

// The results screen's create after level 2 (room 24) with a par of 15000, so that every threshold
// par x k / 15 is the whole number 1000 k.
class GradeResultsCreate : public CreditScreensWorld {
protected:
    // Covers the tests that vary only the score and the statistics; those that need other globals
    // set m_beforeCreate themselves. The stats are text ids, and repeating an id counts it again.
    void BuildResults(double score, std::vector<int32_t> stats = {})
    {
        // Captured by value, so the stored hook owns its copies and does not depend on this call's
        // parameters.
        m_beforeCreate = [score, stats] {
            Global(gml::kGlobal_score) = score;
            AddStats(stats);
        };
        BuildScreen(obj_results_screen);
    }
    gml::GMLObjectInstance* Screen() const { return ScreenOf(obj_results_screen); }
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct ResultsGradeCase {
    std::string name;
    double score;
    const char* grade;
};

// Each threshold k: a score on it keeps grade k - 1, one point above reaches grade k.
std::vector<ResultsGradeCase> GradeCases()
{
    // Worst to best, so grade number k sits at index k - 1: F- is 1 and A+ is 15.
    const char* grades[] = {"F-", "F", "F+", "D-", "D", "D+", "C-", "C", "C+", "B-", "B", "B+", "A-", "A", "A+"};
    // The lowest step is inclusive, unlike the later ones: 999 is still F-, but exactly 1000 is
    // already F.
    std::vector<ResultsGradeCase> cases = {{"Zero", 0, "F-"}, {"JustBelowOneFifteenth", 999, "F-"},
                                    {"OnOneFifteenth", 1000, "F"}};
    for (int32_t k = 2; k <= 15; ++k) {
        // For k = 2 the general index would give F-, but F has held since 1000, so 2000 expects F.
        // From k = 3 on the threshold itself still belongs to the lower grade: 3000 is F, and 3001
        // is F+.
        cases.push_back({"On" + std::to_string(k), 1000.0 * k, k == 2 ? "F" : grades[k - 2]});
        cases.push_back({"Above" + std::to_string(k), 1000.0 * k + 1, grades[k - 1]});
    }
    return cases;
}

class GradeLadder : public GradeResultsCreate, public testing::WithParamInterface<ResultsGradeCase> {};

// The create must leave the same grade in both slots.
TEST_P(GradeLadder, GradesTheScoreAgainstFifteenthsOfPar)
{
    BuildResults(GetParam().score);
    EXPECT_EQ(Text(Screen(), gml::kSlot_grade_text), GetParam().grade);
    EXPECT_EQ(Text(Screen(), gml::kSlot_final_grade), GetParam().grade);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, GradeLadder, testing::ValuesIn(GradeCases()),
                         [](const testing::TestParamInfo<ResultsGradeCase>& info) { return info.param.name; });

// Reads the rule tables directly, so it needs no world. The loop starts at rule 1 and leaves the
// fraction of rule 0 unchecked; rule 14 compares with 15 / 15, the full par.
TEST(GradeResultsTables, HoldTheFifteenRulesOfEachLadder)
{
    ASSERT_EQ(gml::GradeRules().size(), 15u);
    EXPECT_EQ(gml::TitleRules().size(), 15u);
    for (size_t i = 1; i < gml::GradeRules().size(); ++i)
        EXPECT_EQ(gml::GradeRules()[i].fifteenths, int32_t(i + 1)) << "rule " << i << " compares with (i + 1) / 15";
}

// The score, the stored values and the level room are inputs; the remaining fields are what must
// hold afterwards. An upload is written as the level number and the score, as in "2 5500".
struct ResultsRecordCase {
    const char* name;
    double score;
    int32_t storedGrade;
    double storedBest;
    int32_t levelRoom;
    int32_t bestGradeAfter;
    double bestAfter;
    std::vector<std::string> uploads;
    std::vector<std::string> shown;
};

class ResultsRecords : public GradeResultsCreate, public testing::WithParamInterface<ResultsRecordCase> {};

// Level 2's best grade and best score (elements 1), with level 1's (elements 0) at 4 and 1234 as witnesses.
TEST_P(ResultsRecords, KeepTheBestGradeAndScoreAndUploadThisResult)
{
    const ResultsRecordCase& c = GetParam();
    // Capturing by reference is enough here, because the parameter outlives the test body and the
    // hook runs inside BuildScreen.
    m_beforeCreate = [&c] {
        Global(gml::kGlobal_score) = c.score;
        // The row holds a plain room index, while the global takes the runtime's room value.
        // Anything but rm_24 becomes rm_30, a room outside the levels.
        Global(gml::kGlobal_level_room) = c.levelRoom == rm_24 ? gml::rm_24 : gml::rm_30;
        for (int32_t n : {0, 1}) {
            Global(gml::kGlobal_level_best_grades).Index(n) = n == 1 ? c.storedGrade : 4;
            Global(gml::kGlobal_screen_array_272).Index(n) = n == 1 ? c.storedBest : 1234;
        }
    };
    BuildScreen(obj_results_screen);
    EXPECT_EQ(Global(gml::kGlobal_level_best_grades).Index(1).ToInt(), c.bestGradeAfter);
    EXPECT_EQ(Global(gml::kGlobal_screen_array_272).Index(1).ToReal(), c.bestAfter);
    EXPECT_EQ(Global(gml::kGlobal_level_best_grades).Index(0).ToInt(), 4) << "level 1 untouched";
    EXPECT_EQ(Global(gml::kGlobal_screen_array_272).Index(0).ToReal(), 1234) << "level 1 untouched";
    // Whole lists are compared, so an additional upload or message fails as well as a lacking one.
    EXPECT_EQ(Uploads(), c.uploads);
    EXPECT_EQ(Shown(), c.shown);
    const int32_t grade = gml::scr_grade_to_number(nullptr, nullptr, gml::Var(Screen(), gml::kSlot_grade_text)).ToInt();
    EXPECT_EQ(Global(gml::kGlobal_scene_value_367).ToInt(), grade) << "this result's grade, whatever the best";
}

// Grade and score are kept independently: 9500 is C+ (9) and replaces a stored 3, while the best
// score of 20000 stays. An equal score of 5000 is uploaded but not announced, and its D- (4) does
// not lower the stored 5. In rm_30 even an A+ score changes no record.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsRecords,
    testing::Values(
        ResultsRecordCase{"WorseGradeKeepsTheBest", 5500, 15, 20000, rm_24, 15, 20000, {"2 5500"}, {}},
        ResultsRecordCase{"BetterGradeReplacesIt", 9500, 3, 20000, rm_24, 9, 20000, {"2 9500"}, {}},
        ResultsRecordCase{"HigherScoreIsANewBest", 9500, 3, 5000, rm_24, 9, 9500, {"2 9500"},
                   {"New best in Harbour: 9500 (9500)"}},
        ResultsRecordCase{"EqualScoreIsUploadedAndTheBestPutBack", 5000, 5, 5000, rm_24, 5, 5000, {"2 5000"}, {}},
        ResultsRecordCase{"ARoomOutsideTheLevelsRecordsNothing", 15001, 3, 5000, rm_30, 3, 5000, {}, {}}),
    [](const testing::TestParamInfo<ResultsRecordCase>& info) { return std::string(info.param.name); });

TEST_F(GradeResultsCreate, ARoomOutsideTheLevelsIsGradedAndSaysSo)
{
    m_beforeCreate = [] {
        Global(gml::kGlobal_score) = 15001;
        Global(gml::kGlobal_level_room) = gml::rm_30;
    };
    BuildScreen(obj_results_screen);
    EXPECT_EQ(Text(Screen(), gml::kSlot_grade_text), "A+");
    EXPECT_EQ(Global(gml::kGlobal_scene_value_367).ToInt(), 15);
    EXPECT_EQ(Real(Screen(), gml::kSlot_best_score), 15001) << "no record to show but this result";
    bool said = false;
    // Only a fragment is searched for, so the rest of the message may change freely.
    for (const std::string& message : Messages())
        said = said || message.find("none of the levels") != std::string::npos;
    EXPECT_TRUE(said);
}

struct ResultsTitleCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> events; // (text id, times)
    const char* title;
};

class ResultsTitles : public GradeResultsCreate, public testing::WithParamInterface<ResultsTitleCase> {};

TEST_P(ResultsTitles, TheLastRuleThatHoldsNamesThePlayer)
{
    std::vector<int32_t> stats;
    // Turns each pair into repeated entries, so {1517, 7} puts seven copies of 1517 in the list
    // before the next id follows.
    for (const auto& [id, times] : GetParam().events)
        for (int32_t n = 0; n < times; ++n)
            stats.push_back(id);
    // The score is the same for all rows, which leaves the statistics as the only cause of a
    // different title.
    BuildResults(5000, stats);
    EXPECT_EQ(Text(Screen(), gml::kSlot_enemy_type), GetParam().title);
}

// Several rules can hold at once, and the later one wins. A single 1519 moves the result from
// TITLE 1562 to the default 1563, so the other rows carry it too; otherwise the last rule would
// hide the one under test. Limits are exclusive: three entries of 1539 do not count, four do.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsTitles,
    testing::Values(ResultsTitleCase{"NoStatisticsOnlyTheLastRule", {}, "TITLE 1562"},
                    ResultsTitleCase{"NoRuleHoldsTheDefault", {{1519, 1}}, "TITLE 1563"},
                    ResultsTitleCase{"ElevenKillsLaterRulesWin", {{1517, 11}, {1519, 1}}, "TITLE 1560"},
                    ResultsTitleCase{"SevenKillsPassTwoRules", {{1517, 7}, {1519, 1}}, "TITLE 1559"},
                    ResultsTitleCase{"SevenKillsBeforeTheAnyRule", {{1517, 5}, {1529, 1}, {1519, 1}}, "TITLE 1559"},
                    ResultsTitleCase{"AnyOfFourTexts", {{1535, 1}, {1519, 1}}, "TITLE 1549"},
                    ResultsTitleCase{"ACountAtItsLimitDoesNotHold", {{1539, 3}, {1519, 1}}, "TITLE 1563"},
                    ResultsTitleCase{"ACountAboveItsLimitHolds", {{1539, 4}, {1519, 1}}, "TITLE 1552"}),
    [](const testing::TestParamInfo<ResultsTitleCase>& info) { return std::string(info.param.name); });

// Lower case on both sides: "EVENT 1518" written in capitals still counts.
TEST_F(GradeResultsCreate, CountsIgnoreCase)
{
    m_beforeCreate = [] {
        // Added to the list directly, because the test needs its own spelling of the text.
        for (int32_t n = 0; n < 3; ++n)
            gml::ds_list_add(Global(gml::kGlobal_stats_list).ToList(), gml::GMLVarHandle(u"EVENT 1518"));
        AddStats({1519});
    };
    BuildScreen(obj_results_screen);
    EXPECT_EQ(Text(Screen(), gml::kSlot_enemy_type), "TITLE 1553");
    // Only the counting ignores case; the shown text keeps the original spelling and order, with #
    // after each entry.
    EXPECT_EQ(Text(Screen(), gml::kSlot_stats_text), "EVENT 1518#EVENT 1518#EVENT 1518#Event 1519#");
}

// 238 particles in 64 rows, ceil((64 - i) / 10) in row i, inside the triangle under the horizon at 0.6 of the
// view height; speeds and frames in range.
TEST_F(GradeResultsCreate, LaysTheParticleFieldUnderTheHorizon)
{
    BuildResults(5000);
    const std::vector<gml::InstanceRecord*> parts = InstancesOf(obj_results_part_546);
    // The sum of the rows: four rows of 7, then ten rows each of 6, 5, 4, 3, 2 and 1, so 28 + 210
    // = 238. It stops the test on failure because parts[0] and parts[1] are read below.
    ASSERT_EQ(parts.size(), 238u);
    std::vector<int32_t> perRow(64, 0);
    for (gml::InstanceRecord* part : parts) {
        const double x = Real(part->instance, gml::kSlot_x);
        const double row = Real(part->instance, gml::kSlot_y) - kCreditScreenHeight * 0.6;
        // These bounds must stop the test, since the row becomes an index into the 64 counters.
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 64);
        const int32_t i = int32_t(row);
        EXPECT_EQ(row, i) << "rows are whole pixels below the horizon";
        perRow[size_t(i)] += 1;
        // Each row loses one pixel on both sides: row 0 spans 136 up to 264, and row 63 only 199
        // up to 201, with the right end excluded.
        EXPECT_GE(x, 136 + i);
        EXPECT_LT(x, 136 + i + 128 - 2 * i);
        const double speed = Real(part->instance, gml::kSlot_image_speed);
        EXPECT_GE(speed, 0.1);
        EXPECT_LT(speed, 0.2);
    }
    // Adding 9 before the integer division rounds up: row 0 gives 73 / 10 = 7, row 4 gives 69 / 10
    // = 6, row 63 gives 10 / 10 = 1.
    for (int32_t i = 0; i < 64; ++i)
        EXPECT_EQ(perRow[size_t(i)], (64 - i + 9) / 10) << "row " << i;
    EXPECT_NE(Real(parts[0]->instance, gml::kSlot_image_speed), Real(parts[1]->instance, gml::kSlot_image_speed))
        << "each particle draws its own speed";
}

TEST_F(GradeResultsCreate, SetsTheSummaryAndItsStartValues)
{
    // Uncommon numbers make a value that lands in the wrong slot easy to spot.
    m_beforeCreate = [] {
        Global(gml::kGlobal_score) = 7777;
        Global(gml::kGlobal_screen_counter_304) = 119;
    };
    BuildScreen(obj_results_screen);
    gml::GMLObjectInstance* screen = Screen();
    EXPECT_EQ(Text(screen, gml::kSlot_item_sprites), "Harbour");
    EXPECT_EQ(Real(screen, gml::kSlot_level_steps), 119);
    EXPECT_EQ(Real(screen, gml::kSlot_shown_score), 7777);
    EXPECT_EQ(Real(screen, gml::kSlot_par_score), 15000);
    EXPECT_EQ(Text(screen, gml::kSlot_par_text), "/UNLOCK AT 9000");
    EXPECT_EQ(Global(gml::kGlobal_screen_flag_620).ToInt(), kLevelNumber);
    const std::string music = Text(screen, gml::kSlot_music_file);
    // The expected tail is 11 characters long, and only it is compared because the directory
    // before it depends on the machine. A shorter string would make substr throw, which also fails
    // the test.
    EXPECT_EQ(music.substr(music.size() - 11), "\\Olvane.mp3") << "working_directory + the track";
    EXPECT_TRUE(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()));
}

} // namespace
