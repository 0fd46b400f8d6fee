/*
 * Checks the achievement table: building it from a definition text, reading unlock flags from a
 * user file, counting progress up to a target, and storing progress in a file. A table has to be
 * built before its entries can be found; tests then set fields directly through Find to reach a
 * state quickly. What the table prints is part of its behaviour here, so stdout is captured around
 * the calls that print. Progress files come either from the table or from hand-written text, and
 * LoadAchievementProgress reads both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/host/shell/SaveTestSupport.h"
#include "gml/builtins/bridges/GMLAchievementHooks.h"
#include "gml/builtins/bridges/GMLAchievements.h"
#include "host/shell/saves/CAchievement.h"
#include "host/shell/files/TextFile.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFileStore.h"

namespace {

using hosttest::MessageLog;
using hosttest::SaveTest;

class AchievementTest : public SaveTest {
protected:
    // Builds the table from a definition text; its output is given back.
    std::string Init(const std::string& text)
    {
        // Only one stdout capture can be open at a time, so Init must not be called while a test
        // has its own running.
        testing::internal::CaptureStdout();
        table.InitializeFrom(text);
        return testing::internal::GetCapturedStdout();
    }
    std::string ProgressFile()
    {
        VirtualFile* file = GetVirtualFileStore()->OpenForRead(CAchievement::kProgressFile);
        return file ? std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize())) : "<none>";
    }
    // The table writes into a file that is already open; opening and closing are left to the
    // caller, as here. The file is closed again before anything reads it.
    void WriteProgress()
    {
        TextFile* file = slots.OpenFile(CAchievement::kProgressFile, TextFile::kModeWrite);
        ASSERT_NE(file, nullptr);
        table.WriteProgress(*file);
        slots.CloseFile(file);
    }
    // Puts hand-written text where the table would store its progress, for contents that
    // WriteProgress would not produce, such as indices outside the table.
    void PutProgress(const std::string& text)
    {
        TextFile* file = slots.OpenFile(CAchievement::kProgressFile, TextFile::kModeWrite);
        ASSERT_NE(file, nullptr);
        file->Write(text.data(), text.size());
        slots.CloseFile(file);
    }
    CAchievement table;
};

// One definition text with the entries it must give and the line, if any, at which reading must
// stop.
struct Definitions {
    const char* name;
    std::string text;
    std::string table; // "id:name;" per entry
    int32_t stopLine = 0; // the line named as the one the parse stopped at, 0 for none
};

class AchievementParseTest : public AchievementTest, public testing::WithParamInterface<Definitions> {};

TEST_P(AchievementParseTest, Builds)
{
    const std::string output = Init(GetParam().text);
    const std::string damage = "The trophy list Assets/Trophies/Trophies.ini is damaged: line " +
                               std::to_string(GetParam().stopLine) +
                               " is neither a section nor a key and value; the achievements after it are not read\n";
    EXPECT_EQ(output.find(damage) != std::string::npos, GetParam().stopLine != 0) << output;
    EXPECT_EQ(output.find("is damaged") != std::string::npos, GetParam().stopLine != 0) << output;
    std::string got;
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        // An entry's index has to equal its place, because the progress file names entries by
        // index.
        EXPECT_EQ(table.GetEntry(i).index, i);
        got += std::string(table.GetEntry(i).id) + ":" + table.GetEntry(i).name + ";";
    }
    EXPECT_EQ(got, GetParam().table);
}

// A count of 2 gives "[S0]\nName=N0\n[S1]\nName=N1\n".
std::string ManySections(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[S" + std::to_string(i) + "]\nName=N" + std::to_string(i) + "\n";
    return text;
}

// What the first sections of ManySections must look like in the "id:name;" form that Builds puts
// together: a count of 2 gives "S0:N0;S1:N1;".
std::string FirstSections(int count)
{
    std::string table;
    for (int i = 0; i < count; ++i)
        table += "S" + std::to_string(i) + ":N" + std::to_string(i) + ";";
    return table;
}

INSTANTIATE_TEST_SUITE_P(Texts, AchievementParseTest,
    testing::Values(
        Definitions{"GeneralSkipped", "[General]\nName=Game\nVersion=2\n[ACH_A]\nName=First\n[ACH_B]\nName=Second\n",
            "ACH_A:First;ACH_B:Second;"},
        Definitions{"NoNameKey", "[ACH_A]\nPoints=5\n[ACH_B]\nName=B\n", "ACH_A:;ACH_B:B;"},
        Definitions{"LongNameCut", "[ACH_A]\nName=" + std::string(40, 'n') + "\n", "ACH_A:" + std::string(31, 'n') + ";"},
        Definitions{"EmptyValueStops", "[ACH_A]\nName=A\n[ACH_B]\nName=\n[ACH_C]\nName=C\n", "ACH_A:A;ACH_B:;", 4},
        Definitions{"CommentStops", "[ACH_A]\n; note\n[ACH_B]\n", "ACH_A:;", 2},
        Definitions{"BlankLinesAndCarriageReturns", "[ACH_A]\r\n\r\n\tName=A\r\n[ACH_B]\r\nName=B", "ACH_A:A;ACH_B:B;"},
        Definitions{"BlankBeforeKeyIsAnotherKey", "[ACH_A]\n Name=A\n", "ACH_A:;"},
        Definitions{"LastLineWithoutLineEnd", "[ACH_A]\nName=Last", "ACH_A:Last;"},
        Definitions{"MoreThanFortySections", ManySections(45), FirstSections(40)},
        Definitions{"SectionLongerThanThirtyOneStops", "[ACH_A]\n[" + std::string(40, 's') + "]\n[ACH_C]\n", "ACH_A:;", 2},
        Definitions{"Empty", "", ""},
        Definitions{"BlankTailIsNoDamage", "[ACH_A]\nName=A\n   ", "ACH_A:A;"}),
    [](const testing::TestParamInfo<Definitions>& info) { return info.param.name; });

TEST_F(AchievementTest, MoreThanFortySectionsAreReportedOnce)
{
    testing::internal::CaptureStdout();
    table.InitializeFrom(ManySections(45));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.GetCount(), 40);
    // Numbering starts at 0, so S40 is the 41st section and the first that finds no room.
    EXPECT_NE(out.find("more than 40 achievements, ignoring S40"), std::string::npos) << out;
}

TEST_F(AchievementTest, UnlockFlagsComeFromTheUserFileAndStatisticsSetTheirTargets)
{
    // One byte for each entry in table order, where both 1 and 5 mean unlocked. The length is
    // given because the text holds a zero byte. The file has to exist before Init, since the flags
    // are read while the table is built.
    WriteAll(UserPath("Achvmnts.sav"), std::string("\x01\x00\x05", 3));
    Init("[ACH_A]\n[ACH_B]\n[ACH_1989]\n[ACH_60_TO_CAR]\n[ACH_X]\n");
    EXPECT_TRUE(table.IsUnlocked("ACH_A"));
    EXPECT_FALSE(table.IsUnlocked("ACH_B"));
    EXPECT_TRUE(table.IsUnlocked("ACH_1989"));
    EXPECT_FALSE(table.IsUnlocked("ACH_60_TO_CAR")) << "entries past a short file stay locked";
    // Building the table also sets the targets of the ids that statistics drive; -1 marks an entry
    // that is not counted.
    EXPECT_EQ(table.Find("ACH_1989")->target, 1989);
    EXPECT_EQ(table.Find("ACH_60_TO_CAR")->target, 60);
    EXPECT_EQ(table.Find("ACH_X")->target, -1);
    // The map holds all five statistics although this text defines only two of their achievements.
    EXPECT_EQ(gml::g_statAchievementMap.size(), 5u);
    EXPECT_EQ(gml::g_statAchievementMap.at(u"Kills"), u"ACH_1989");
    // The bridge's hooks reach this table.
    ASSERT_NE(gml::AchievementHooks().setTarget, nullptr);
    gml::AchievementHooks().setTarget("ACH_X", 5);
    EXPECT_EQ(table.Find("ACH_X")->target, 5);
}

TEST_F(AchievementTest, UnlockFileLongerThanTheTableReadsFortyBytes)
{
    // The 40 entries all lie within the 41 zero bytes; the ones after them belong to no entry and
    // must not unlock anything.
    WriteAll(UserPath("Achvmnts.sav"), std::string(41, '\x00') + std::string(1000, '\x01'));
    Init(ManySections(40));
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_FALSE(table.GetEntry(i).unlocked) << i;
}

TEST_F(AchievementTest, AddProgressUnlocksAtTheTarget)
{
    Init("[ACH_LET_IN_SOME_FRESH_AIR]\n[PLAIN]\n[DONE]\n");
    // DONE gets a target as well, so the later add is refused because of its unlocked flag and not
    // for want of a target.
    table.SetTarget("DONE", 10);
    // Setting the field unlocks nothing by itself; the target is compared in AddProgress, where
    // 199 + 5 = 204 passes it and is stored whole.
    table.Find("ACH_LET_IN_SOME_FRESH_AIR")->progress = 199;
    table.Find("DONE")->unlocked = true;
    MessageLog log;
    testing::internal::CaptureStdout();
    table.AddProgress("ACH_LET_IN_SOME_FRESH_AIR", 5);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.Find("ACH_LET_IN_SOME_FRESH_AIR")->progress, 204);
    EXPECT_TRUE(table.IsUnlocked("ACH_LET_IN_SOME_FRESH_AIR"));
    EXPECT_EQ(log.All(), "2 ACHIEVEMENT: ACH_LET_IN_SOME_FRESH_AIR -- Count: 204\n");
    EXPECT_EQ(out, "CAchievement::Unlock - Unlocking ACH_LET_IN_SOME_FRESH_AIR\n");

    // Both outputs start empty again, so the four refused adds can be shown to leave no trace in
    // either.
    log.lines.clear();
    testing::internal::CaptureStdout();
    table.AddProgress("PLAIN", 5);                     // target -1
    table.AddProgress("DONE", 5);                      // already unlocked
    table.AddProgress("ACH_LET_IN_SOME_FRESH_AIR", 1); // unlocked now
    table.AddProgress("UNKNOWN", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(table.Find("PLAIN")->progress, 0);
    EXPECT_EQ(table.Find("DONE")->progress, 0);
    EXPECT_EQ(table.Find("ACH_LET_IN_SOME_FRESH_AIR")->progress, 204);
}

TEST_F(AchievementTest, UnlockReportsUnknownAndRepeatedIds)
{
    Init("[ACH_A]\n");
    testing::internal::CaptureStdout();
    // Unlock prints its "Unlocking" line even for a call it refuses and then adds the reason. Ids
    // are compared with case, so "ach_a" is not found.
    EXPECT_TRUE(table.Unlock("ACH_A"));
    EXPECT_FALSE(table.Unlock("ACH_A"));
    EXPECT_FALSE(table.Unlock("ach_a"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CAchievement::Unlock - Unlocking ACH_A\n"
              "CAchievement::Unlock - Unlocking ACH_A\nCAchievement::Unlock - Already unlocked\n"
              "CAchievement::Unlock - Unlocking ach_a\nCAchievement::Unlock - Not found\n");
}

TEST_F(AchievementTest, ProgressRoundTrips)
{
    Init("[ACH_A]\n[ACH_DOGLOVER]\n[ACH_KARMA]\n[ACH_1989]\n");
    // No statistic drives ACH_A. Without a target of its own it would not be counted and would be
    // left out of the file.
    table.SetTarget("ACH_A", 3);
    table.Find("ACH_A")->progress = 2;
    table.Find("ACH_DOGLOVER")->progress = 12;
    table.Find("ACH_KARMA")->progress = 999;
    WriteProgress();
    EXPECT_EQ(ProgressFile(), "0\n2\n1\n12\n2\n999\n3\n0\n");

    CAchievement again;
    testing::internal::CaptureStdout();
    again.InitializeFrom("[ACH_A]\n[ACH_DOGLOVER]\n[ACH_KARMA]\n[ACH_1989]\n");
    // The file holds indices and progress but no targets, so the new table is given this one again
    // before it loads.
    again.SetTarget("ACH_A", 3);
    LoadAchievementProgress(slots, again);
    testing::internal::GetCapturedStdout();
    for (const char* id : {"ACH_A", "ACH_DOGLOVER", "ACH_KARMA", "ACH_1989"})
        EXPECT_EQ(again.Find(id)->progress, table.Find(id)->progress) << id;
    EXPECT_FALSE(again.IsUnlocked("ACH_KARMA"));
}

TEST_F(AchievementTest, NoCountedAchievementWritesAnEmptyFile)
{
    Init("[PLAIN]\n[OTHER]\n");
    // Progress on an entry without a target is not saved. The 7 also has to survive the load
    // below: reading an empty file resets nothing.
    table.Find("PLAIN")->progress = 7;
    WriteProgress();
    EXPECT_EQ(ProgressFile(), "");
    testing::internal::CaptureStdout();
    LoadAchievementProgress(slots, table);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.Find("PLAIN")->progress, 7);
}

TEST_F(AchievementTest, IndicesOutsideTheTableAreIgnored)
{
    Init("[ACH_A]\n[ACH_B]\n");
    // Pairs of index and progress: -1 with 5, 2 with 6, 40 with 7, 1 with 8. Only the last names
    // an entry of this two-entry table. Coming last, it also shows that a bad index is skipped
    // together with its progress line and that reading goes on.
    PutProgress("-1\n5\n2\n6\n40\n7\n1\n8\n");
    testing::internal::CaptureStdout();
    LoadAchievementProgress(slots, table);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.Find("ACH_A")->progress, 0);
    EXPECT_EQ(table.Find("ACH_B")->progress, 8);
    // Looks at the unused slots after the two entries: index 2 has a slot but no entry, and its 6
    // must not be stored there.
    for (int32_t i = 2; i < CAchievement::kMaxEntries; ++i)
        EXPECT_EQ(table.GetEntry(i).progress, 0) << i;
    EXPECT_NE(out.find("ignoring index 40"), std::string::npos) << out;
}

TEST_F(AchievementTest, ProgressAtTheTargetUnlocksAtLoad)
{
    Init("[ACH_DOGLOVER]\n[ACH_KARMA]\n");
    // 99 is enough to unlock ACH_DOGLOVER, while 998 still leaves ACH_KARMA locked.
    PutProgress("0\n99\n1\n998\n");
    testing::internal::CaptureStdout();
    LoadAchievementProgress(slots, table);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(table.IsUnlocked("ACH_DOGLOVER")) << "it could never unlock again otherwise";
    EXPECT_FALSE(table.IsUnlocked("ACH_KARMA"));
    EXPECT_NE(out.find("Unlocking ACH_DOGLOVER"), std::string::npos);
}

TEST_F(AchievementTest, MissingProgressFileLeavesProgressAtZero)
{
    Init("[ACH_KARMA]\n");
    testing::internal::CaptureStdout();
    LoadAchievementProgress(slots, table);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.Find("ACH_KARMA")->progress, 0);
    // Loading must not create the file it failed to find.
    EXPECT_FALSE(GetVirtualFileStore()->Exists(CAchievement::kProgressFile));
}

} // namespace
