/*
 * Drives the script built-ins for achievements through their hooks into a real table, and checks
 * what the table holds, prints and logs and what the progress file contains. SetUp builds the
 * five-entry table first and then binds the file slots. An add names a statistic such as Car,
 * which a shared map turns into an achievement id; a name the map lacks counts nothing. Saved
 * progress is read back into a second table to show that it survives a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/host/shell/SaveTestSupport.h"
#include "gml/builtins/bridges/GMLAchievementHooks.h"
#include "gml/builtins/bridges/GMLAchievements.h"
#include "host/shell/saves/CAchievement.h"
#include "host/shell/files/VirtualFileStore.h"

namespace {

using hosttest::MessageLog;
using hosttest::SaveTest;

// The five counted achievements, in table order.
constexpr const char* kTable =
    "[ACH_LET_IN_SOME_FRESH_AIR]\n[ACH_DOGLOVER]\n[ACH_KARMA]\n[ACH_1989]\n[ACH_60_TO_CAR]\n";

// The bridge's built-ins over the host's table and text-file slots, as the program connects them.
class AchievementBridgeTest : public SaveTest {
protected:
    // The base fixture goes first because slots comes from it. TearDown runs the other way round
    // and unbinds the slots before the base is taken down.
    void SetUp() override
    {
        SaveTest::SetUp();
        Start(table);
        BindAchievementFileHooks(&slots);
    }
    void TearDown() override
    {
        BindAchievementFileHooks(nullptr);
        SaveTest::TearDown();
    }
    // Takes the table as an argument so that a test can start a second one beside the member. Must
    // not be called inside another stdout capture, since only one can be open at a time.
    static void Start(CAchievement& achievements)
    {
        testing::internal::CaptureStdout();
        achievements.InitializeFrom(kTable);
        testing::internal::GetCapturedStdout();
    }
    // Find's result is used unchecked, so id must be one that kTable defines.
    int32_t Progress(const char* id) const { return table.Find(id)->progress; }
    // Adds and returns what the table printed (stdout) and logged (engine messages).
    std::string Add(const std::u16string& statistic, int32_t amount)
    {
        MessageLog log;
        testing::internal::CaptureStdout();
        // The built-in answers 1 even when it counts nothing; tests tell the two apart by the
        // returned text.
        EXPECT_EQ(gml::achievement_add_stat(statistic, amount), 1);
        return log.All() + testing::internal::GetCapturedStdout();
    }
    std::string ProgressFile()
    {
        VirtualFile* file = GetVirtualFileStore()->OpenForRead(CAchievement::kProgressFile);
        return file ? std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize())) : "<none>";
    }

    CAchievement table;
};

TEST_F(AchievementBridgeTest, CarUnlocksOnTheSixtiethAddAndTheSixtyFirstChangesNothing)
{
    // 59 adds, one short of the target, so the next add is the one that unlocks.
    for (int32_t i = 1; i < 60; ++i)
        Add(u"Car", 1);
    EXPECT_EQ(Progress("ACH_60_TO_CAR"), 59);
    EXPECT_FALSE(table.IsUnlocked("ACH_60_TO_CAR"));
    EXPECT_EQ(Add(u"Car", 1),
              "2 ACHIEVEMENT: ACH_60_TO_CAR -- Count: 60\nCAchievement::Unlock - Unlocking ACH_60_TO_CAR\n");
    EXPECT_TRUE(table.IsUnlocked("ACH_60_TO_CAR"));
    // An unlocked achievement is no longer counted: nothing is logged, and the progress stays at
    // 60.
    EXPECT_EQ(Add(u"Car", 1), "");
    EXPECT_EQ(Progress("ACH_60_TO_CAR"), 60);
}

struct StatCase {
    const char* name;
    std::u16string statistic;
    int32_t first, second; // two adds
    const char* id;
    int32_t progress;
    bool unlocked;
};

class AchievementStatTest : public AchievementBridgeTest, public testing::WithParamInterface<StatCase> {};

TEST_P(AchievementStatTest, AddsToTheDrivenAchievement)
{
    const StatCase& c = GetParam();
    Add(c.statistic, c.first);
    Add(c.statistic, c.second);
    EXPECT_EQ(Progress(c.id), c.progress);
    EXPECT_EQ(table.IsUnlocked(c.id), c.unlocked);
}

// Progress is stored whole, not cut to the target: 1985 + 10 gives 1995 for a target of 1989. A
// negative amount is subtracted, 5 - 3 = 2. Statistic names have to match exactly, so neither
// "kills" nor "Dogs " with its trailing space reaches an achievement.
INSTANTIATE_TEST_SUITE_P(Statistics, AchievementStatTest,
    testing::Values(
        StatCase{"LowerCaseNameCountsNothing", u"kills", 5, 5, "ACH_1989", 0, false},
        StatCase{"JumpPastTheTargetStoresAndUnlocks", u"Kills", 1985, 10, "ACH_1989", 1995, true},
        StatCase{"NegativeAmountLowersTheProgress", u"Deaths", 5, -3, "ACH_KARMA", 2, false},
        StatCase{"WindowsDriveFreshAir", u"Windows", 199, 1, "ACH_LET_IN_SOME_FRESH_AIR", 200, true},
        StatCase{"DogsDriveDogLover", u"Dogs", 98, 2, "ACH_DOGLOVER", 100, true},
        StatCase{"TrailingSpaceIsAnotherName", u"Dogs ", 50, 50, "ACH_DOGLOVER", 0, false}),
    [](const testing::TestParamInfo<StatCase>& info) { return info.param.name; });

TEST_F(AchievementBridgeTest, AnAlreadyUnlockedIdNeverReachesTheTablesUnlock)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(gml::achievement_unlock(u"ACH_DOGLOVER"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CAchievement::Unlock - Unlocking ACH_DOGLOVER\n");
    EXPECT_TRUE(table.IsUnlocked("ACH_DOGLOVER"));

    // The table's own Unlock prints a line even for a repeated id, so empty output shows that the
    // built-in asked for the unlocked state first and went no further.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gml::achievement_unlock(u"ACH_DOGLOVER"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no \"Already unlocked\"";

    // An id the table lacks still asks (and the table says so).
    testing::internal::CaptureStdout();
    gml::achievement_unlock(u"ACH_NONE");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CAchievement::Unlock - Unlocking ACH_NONE\nCAchievement::Unlock - Not found\n");
}

TEST_F(AchievementBridgeTest, ProgressFileHoldsEveryCountedEntryAndIsReadAtTheNextStart)
{
    Add(u"Windows", 12);
    Add(u"Kills", 300);
    Add(u"Car", 7);
    ASSERT_EQ(gml::achievement_save_progress(), 1);
    // Two lines for each entry, the table index and then the progress: Windows drives index 0 and
    // holds 12, Kills index 3 with 300, Car index 4 with 7. Counted entries still at zero are
    // written too.
    EXPECT_EQ(ProgressFile(), "0\n12\n1\n0\n2\n0\n3\n300\n4\n7\n");
    EXPECT_EQ(slots.GetOpenFile(0), nullptr) << "the file is closed again";

    // Saving again empties the file first.
    Add(u"Car", 1);
    gml::achievement_save_progress();
    EXPECT_EQ(ProgressFile(), "0\n12\n1\n0\n2\n0\n3\n300\n4\n8\n");

    // A fresh table plays the next run of the program and gets the file through
    // LoadAchievementProgress, not through a built-in.
    CAchievement next;
    Start(next);
    testing::internal::CaptureStdout();
    LoadAchievementProgress(slots, next);
    testing::internal::GetCapturedStdout();
    for (const char* id : {"ACH_LET_IN_SOME_FRESH_AIR", "ACH_DOGLOVER", "ACH_KARMA", "ACH_1989", "ACH_60_TO_CAR"})
        EXPECT_EQ(next.Find(id)->progress, table.Find(id)->progress) << id;
}

TEST_F(AchievementBridgeTest, MapFilledTwiceHoldsFiveAndStaysUsableWhenEmptied)
{
    // Filling twice must leave one entry for each statistic; the joined string below checks both
    // the keys and the order in which they are walked.
    gml::InitAchievementStatMap();
    gml::InitAchievementStatMap();
    ASSERT_EQ(gml::g_statAchievementMap.size(), 5u);
    std::u16string order;
    for (const auto& [statistic, id] : gml::g_statAchievementMap)
        order += statistic + u";";
    EXPECT_EQ(order, u"Car;Deaths;Dogs;Kills;Windows;");

    gml::ClearAchievementStatMap();
    EXPECT_TRUE(gml::g_statAchievementMap.empty());
    EXPECT_EQ(Add(u"Car", 1), "") << "an empty map counts nothing";
    EXPECT_EQ(Progress("ACH_60_TO_CAR"), 0);

    // Refilling the map is enough to make the same add count again; the table needs no new start.
    gml::InitAchievementStatMap();
    Add(u"Car", 1);
    EXPECT_EQ(Progress("ACH_60_TO_CAR"), 1);
}

TEST_F(AchievementBridgeTest, WithoutTheHostTheBuiltInsDoNothing)
{
    // The hooks are one shared object handed out by reference. They are copied, replaced by an
    // empty set, and put back before the table is looked at, so that later calls find the host
    // again.
    const gml::GMLAchievementHooks saved = gml::AchievementHooks();
    gml::AchievementHooks() = gml::GMLAchievementHooks();
    EXPECT_EQ(gml::achievement_unlock(u"ACH_KARMA"), 1);
    EXPECT_EQ(gml::achievement_add_stat(u"Deaths", 5), 1);
    EXPECT_EQ(gml::achievement_save_progress(), 1);
    gml::AchievementHooks() = saved;
    EXPECT_FALSE(table.IsUnlocked("ACH_KARMA"));
    EXPECT_EQ(Progress("ACH_KARMA"), 0);
    EXPECT_EQ(ProgressFile(), "<none>");
}

} // namespace
