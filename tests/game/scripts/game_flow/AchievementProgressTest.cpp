/*
 * Tests how achievement progress is loaded, saved and turned into unlocks. The fixture passes a
 * level controller instance as self and swaps the unlock script for a recorder, so a grant shows
 * up as a string in a vector. The load and save tests drive achievements.dat through the test file
 * store, while the check tests write the progress arrays directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLStrings.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using gml::Global;

using CheckScript = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

struct SetCheck {
    const char* script;
    CheckScript check;
};

// The order must follow AchievementSetRows(), because EachSetCheckGrantsOnlyAComplete pairs entry
// n here with row n there; the script name is carried along so that a shifted pair is caught.
constexpr SetCheck kChecks[] = {
    {"scr_check_achievement_animals_fighting", gml::scr_check_achievement_animals_fighting},
    {"scr_check_achievement_guns_for_show", gml::scr_check_achievement_guns_for_show},
    {"scr_check_achievement_knife_for_pros", gml::scr_check_achievement_knife_for_pros},
    {"scr_check_achievement_pitcher", gml::scr_check_achievement_pitcher},
    {"scr_check_achievement_always_on_top", gml::scr_check_achievement_always_on_top},
    {"scr_check_achievement_zoo_keeper", gml::scr_check_achievement_zoo_keeper},
    {"scr_check_achievement_new_friends", gml::scr_check_achievement_new_friends},
    {"scr_check_achievement_eye_for_details", gml::scr_check_achievement_eye_for_details},
};

class AchievementProgress : public flowtest::FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        BuildWorld();
        self = Make(gml::res::obj_level_controller);
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                                  std::initializer_list<gml::GMLVarHandle> args) {
            unlocked.push_back(gml::string(*args.begin()));
            return gml::GMLVarHandle();
        });
    }
    gml::GMLObjectInstance* self = nullptr;
    // Achievement names in the order they were granted. Tests clear it before each further check,
    // so comparing with a one-element vector also proves that the grant came exactly once.
    std::vector<std::u16string> unlocked;
};

// The counts the table states, and the file's five sets first in its line order.
TEST(AchievementSetRows, CountsAndOrder)
{
    const auto rows = gml::AchievementSetRows();
    ASSERT_EQ(rows.size(), 8u);
    const int32_t counts[] = {26, 9, 14, 7, 21, 26, 16, 16};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].count, counts[i]) << rows[i].script;
        EXPECT_EQ(rows[i].lineBuffer >= 0, i < 5) << rows[i].script;
    }
}

TEST_F(AchievementProgress, FreshFileOfZerosThenRoundTrip)
{
    gml::scr_load_achievement_progress(self, nullptr);
    const std::string zeros = std::string(26, '0') + "\n" + std::string(9, '0') + "\n" + std::string(14, '0') +
                              "\n" + std::string(7, '0') + "\n" + std::string(21, '0');
    EXPECT_EQ(Files().Get("achievements.dat"), zeros);
    // Each line has its set's full length, 26, 9, 14, 7 and 21 digits, and digit i becomes element
    // i: the third digit of 1010101 is the 1 read back from pitcher index 2.
    const std::string saved = "10000000000000000000000001\n110000000\n00000000000001\n1010101\n000000000000000000001";
    Files().Put("achievements.dat", saved);
    gml::scr_load_achievement_progress(self, nullptr);
    EXPECT_EQ(Global(gml::kGlobal_ach_pitcher_progress).Index(2).ToReal(), 1);
    EXPECT_EQ(Global(gml::kGlobal_ach_always_on_top_progress).Index(20).ToReal(), 1);
    EXPECT_EQ(gml::string(gml::Var(self, gml::kSlot_ach_line_pitcher)), u"1010101");
    // The file is emptied first, so the text found after the save must have been rebuilt from
    // loaded state.
    Files().Put("achievements.dat", "");
    gml::scr_save_achievement_progress(self, nullptr);
    EXPECT_EQ(Files().Get("achievements.dat"), saved);
    EXPECT_EQ(Files().GetWriteCount(), 0);
}

TEST_F(AchievementProgress, DamagedFileKeepsZerosAndTheOriginal)
{
    // The damage is a missing fifth line, a character that is no digit, a sixth line, and a digit
    // above 1. Short lines alone do not count as damage, since the CR LF case below loads with one
    // digit per line.
    for (const std::string bytes : {"1\n1\n1\n1", "1\n1\n1\n1\n1x", "1\n1\n1\n1\n1\n1", "2\n0\n0\n0\n0"}) {
        SCOPED_TRACE(bytes);
        Files().Put("achievements.dat", bytes);
        gml::scr_load_achievement_progress(self, nullptr);
        EXPECT_EQ(Global(gml::kGlobal_ach_animals_fighting_progress).Index(0).ToReal(), 0);
        EXPECT_EQ(Files().Get("achievements.dat"), bytes);
        EXPECT_EQ(Files().Get("achievements.dat.damaged"), bytes);
    }
    // CR LF line ends are a form the file may have: a carriage return sets one element more, to 0.
    Files().Put("achievements.dat", "1\r\n1\r\n1\r\n1\r\n1");
    gml::scr_load_achievement_progress(self, nullptr);
    EXPECT_EQ(Global(gml::kGlobal_ach_pitcher_progress).Index(0).ToReal(), 1);
    EXPECT_EQ(Global(gml::kGlobal_ach_always_on_top_progress).Index(0).ToReal(), 1);
}

// Every set: complete grants its achievement once; one 0 (or an undefined element) withholds; element 26 of the
// mask sets is not looked at.
TEST_F(AchievementProgress, EachSetCheckGrantsOnlyAComplete)
{
    for (size_t n = 0; n < std::size(kChecks); ++n) {
        const gml::AchievementSetRow& row = gml::AchievementSetRows()[n];
        SCOPED_TRACE(row.script);
        ASSERT_STREQ(row.script, kChecks[n].script);
        gml::GMLVarHandle& array = Global(row.global);
        array = gml::GMLVarHandle();
        for (int32_t i = 0; i < row.count; ++i)
            array.Index(i) = 1;
        // One element past the set is 0, which must not withhold the grant: for the 7 of pitcher,
        // elements 0 to 6 are 1 and element 7 is 0.
        array.Index(row.count) = 0;
        unlocked.clear();
        kChecks[n].check(self, nullptr);
        EXPECT_EQ(unlocked, std::vector<std::u16string>{row.achievement});
        // The first and last elements are the ones a loop with a wrong bound would skip; each is
        // put back to 1 so that the next hole is the only one.
        for (int32_t hole : {0, row.count - 1}) {
            array.Index(hole) = 0;
            unlocked.clear();
            kChecks[n].check(self, nullptr);
            EXPECT_TRUE(unlocked.empty()) << hole;
            array.Index(hole) = 1;
        }
    }
}

TEST_F(AchievementProgress, GetALifeLooksAtTheSixteenGradedLevels)
{
    gml::GMLVarHandle& grades = Global(gml::kGlobal_level_best_grades);
    for (int32_t i = 0; i < 22; ++i)
        grades.Index(i) = 15;
    for (int32_t ignored : {12, 15, 18, 19, 20, 21})
        grades.Index(ignored) = 0;
    gml::scr_check_achievement_get_a_life(self, nullptr);
    EXPECT_EQ(unlocked, std::vector<std::u16string>{u"ACH_GET_A_LIFE"});
    // Levels 0 and 17 are the ends of the examined range, and 11 and 13 are the neighbours of the
    // ignored 12; grade 14 is one short of the 15 that passes.
    for (int32_t examined : {0, 11, 13, 17}) {
        grades.Index(examined) = 14;
        unlocked.clear();
        gml::scr_check_achievement_get_a_life(self, nullptr);
        EXPECT_TRUE(unlocked.empty()) << examined;
        grades.Index(examined) = 15;
    }
}

} // namespace
