/*
 * Runs the scripts that read and write saves.dat and checks what they leave behind in the globals,
 * the files and the logged messages. The reference text has fifty lines: four lines of flags, the
 * total, 22 grades, 22 best scores and a closing flag. A test usually puts such a text in place,
 * whole or altered, loads it through a new controller instance, and often writes it back to
 * compare the bytes. The world must be built before a load, because the load script needs an
 * instance to work on. The closing tests reach the same reader through the cloud hook and check
 * number formatting by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/bridges/GMLCloudSync.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using gml::Global;

// The fifty lines of a save, joined by line feeds without a final one.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n")
{
    // The separator goes in front of every line but the first, so an empty list gives an empty
    // text and another line end, such as CRLF, can be passed in.
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? end : "") + lines[i];
    return text;
}

// A fabricated save: some masks, chapters, friends, letters; total 1234567; grades n % 5; scores 1000 n + 7;
// the best score of level 3 2500000; the puzzle flag.
std::vector<std::string> Fabricated()
{
    // Five head lines, then 22 grades, 22 scores and one flag: 5 + 22 + 22 + 1 = 50.
    std::vector<std::string> lines = {"11010000000000000000000001", "11100000000000000001", "1000000000000001",
                                      "0100000000000010", "1234567"};
    // The grades cycle through 0 to 4, so level index 21 holds 21 % 5 = 1.
    for (int32_t n = 0; n < 22; ++n)
        lines.push_back(std::to_string(n % 5));
    // Index 21 holds 21 * 1000 + 7 = 21007; index 2 gets a seven-digit score, which a writer that
    // shortened large numbers would not give back.
    for (int32_t n = 0; n < 22; ++n)
        lines.push_back(n == 2 ? "2500000" : std::to_string(1000 * n + 7));
    lines.push_back("1");
    return lines;
}

// Reading through ToReal lets a test compare an element with a plain number whatever numeric type
// the script stored.
double Element(int32_t global, int32_t i) { return Global(global).Index(i).ToReal(); }

class SaveDataFiles : public flowtest::FlowWorld {
protected:
    // The instance is returned because a later write has to run on a controller, and because the
    // script leaves its working values in the instance's variables.
    gml::GMLObjectInstance* Load()
    {
        gml::GMLObjectInstance* self = Make(gml::res::obj_level_controller);
        gml::scr_load_save_data(self, nullptr);
        return self;
    }
    void SetUp() override
    {
        FlowWorld::SetUp();
        BuildWorld();
    }
    // A missing file reads as "(none)" and an empty one as "", so a failed comparison tells the
    // two apart.
    std::string File(const std::string& name) { return Files().Get(name).value_or("(none)"); }
    // Counts messages, not occurrences, and matches by substring, so a message that names only
    // saves.dat.damaged would count too.
    size_t WarningCount()
    {
        size_t count = 0;
        for (const std::string& m : Messages())
            count += m.find("saves.dat") != std::string::npos ? 1 : 0;
        return count;
    }
};

// Without a save the load creates one: first mask and first chapter open, all else 0. The write
// count stays at 0 here, while the explicit write in the round trip raises it to 1.
TEST_F(SaveDataFiles, FirstRunWritesBothFilesWithoutCommit)
{
    Load();
    std::vector<std::string> lines = {"1" + std::string(25, '0'), "1" + std::string(19, '0'), std::string(16, '0'),
                                      std::string(16, '0')};
    // Pads the four flag lines with 46 lines of "0": total, grades, scores and closing flag.
    lines.resize(50, "0");
    EXPECT_EQ(File("saves.dat"), Join(lines));
    EXPECT_EQ(File("saveversion.dat"), "1.01");
    EXPECT_EQ(Files().GetWriteCount(), 0);
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 0), 1);
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 1), 0);
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(SaveDataFiles, FabricatedFileRoundTripsToItsBytesWithLargeNumbers)
{
    const std::string bytes = Join(Fabricated());
    Files().Put("saves.dat", bytes);
    // Put here only to show that it is gone after the load and the write.
    Files().Put("importedsave.dat", "");
    gml::GMLObjectInstance* self = Load();
    EXPECT_EQ(Global(gml::kGlobal_score_total).ToReal(), 1234567);
    EXPECT_EQ(Element(gml::kGlobal_screen_array_272, 2), 2500000);
    EXPECT_EQ(Element(gml::kGlobal_level_best_grades, 21), 1);
    EXPECT_EQ(Global(gml::kGlobal_scene_flag_632).ToReal(), 1);
    // Emptied first, so the bytes compared next can only come from the write.
    Files().Put("saves.dat", "");
    gml::scr_write_save_data(self, nullptr);
    EXPECT_EQ(File("saves.dat"), bytes);
    EXPECT_EQ(File("saveversion.dat"), "1.01");
    EXPECT_FALSE(Files().Get("importedsave.dat"));
    EXPECT_EQ(Files().GetWriteCount(), 1);
    // The script's working variables are part of the result: the index stops at 22, the length of
    // a number block, and the fourth flag line stays behind as text.
    EXPECT_EQ(gml::Var(self, gml::kSlot_loop_index).ToReal(), 22);
    EXPECT_EQ(gml::string(gml::Var(self, gml::kSlot_saved_solid)), u"0100000000000010");
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(SaveDataFiles, ToleratedFormsReadAsTheGameReadsThem)
{
    // A 27th mask character sets element 26, which the next write drops; CRLF line ends.
    std::vector<std::string> lines = Fabricated();
    // 27 characters, one more than the 26 masks, with the only 1 in the extra place.
    lines[0] = std::string(26, '0') + "1";
    Files().Put("saves.dat", Join(lines, "\r\n"));
    gml::GMLObjectInstance* self = Load();
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 26), 1);
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 0), 0);
    // The carriage return of each flag line sets one element more, to 0: chapter 20 after 20 characters.
    EXPECT_EQ(Element(gml::kGlobal_level_progress, 19), 1);
    EXPECT_EQ(Global(gml::kGlobal_score_total).ToReal(), 1234567);
    EXPECT_EQ(Element(gml::kGlobal_screen_array_272, 21), 21007);
    gml::scr_write_save_data(self, nullptr);
    // 27 characters cover the 26 mask flags and the line end, which shows both that the extra flag
    // is dropped and that CRLF becomes a plain line feed.
    EXPECT_EQ(File("saves.dat").substr(0, 27), std::string(26, '0') + "\n");
    EXPECT_EQ(WarningCount(), 0u);
}

// 5 + 20 + 20 + 1 = 46 lines. If the blocks were read as 22 long, grade 20 would take the first
// score, 100, instead of staying 0.
TEST_F(SaveDataFiles, OlderLayoutOf46LinesReadsItsBlocksOf20)
{
    const std::vector<std::string> fabricated = Fabricated();
    // The five head lines are the same in both layouts.
    std::vector<std::string> lines(fabricated.begin(), fabricated.begin() + 5);
    for (int32_t n = 0; n < 20; ++n)
        lines.push_back(std::to_string(n % 4 + 1));
    for (int32_t n = 0; n < 20; ++n)
        lines.push_back(std::to_string(100 + n));
    lines.push_back("1");
    Files().Put("saves.dat", Join(lines));
    gml::GMLObjectInstance* self = Load();
    EXPECT_EQ(Element(gml::kGlobal_level_best_grades, 19), 4);
    EXPECT_EQ(Element(gml::kGlobal_level_best_grades, 20), 0);
    EXPECT_EQ(Element(gml::kGlobal_screen_array_272, 19), 119);
    EXPECT_EQ(Element(gml::kGlobal_screen_array_272, 20), 0);
    EXPECT_EQ(Global(gml::kGlobal_scene_flag_632).ToReal(), 1);
    EXPECT_EQ(WarningCount(), 1u);
    gml::scr_write_save_data(self, nullptr);
    const std::string written = File("saves.dat");
    // 49 line feeds without a final one make 50 lines, so the write moves an older save to the
    // current layout.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 49);
}

TEST_F(SaveDataFiles, ShortFileKeepsWhatItHoldsAndIsCopiedAside)
{
    std::vector<std::string> lines = Fabricated();
    // Drops only the closing flag. Unlike a line that cannot be read, a missing one costs just its
    // own value, which stays 0.
    lines.resize(49);
    const std::string bytes = Join(lines);
    Files().Put("saves.dat", bytes);
    Load();
    EXPECT_EQ(Element(gml::kGlobal_screen_array_272, 21), 21007);
    EXPECT_EQ(Global(gml::kGlobal_scene_flag_632).ToReal(), 0);
    EXPECT_EQ(File("saves.dat.damaged"), bytes);
    EXPECT_EQ(WarningCount(), 1u);
}

// The text replaces one line of the fabricated save; the name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct DamageCase {
    std::string name;
    size_t line; // 0-based
    std::string text;
};

class SaveDataDamage : public SaveDataFiles, public testing::WithParamInterface<DamageCase> {};

// One unreadable line discards the whole load, even when it is the last: mask 1 stays locked
// although the file's first line opens it.
TEST_P(SaveDataDamage, KeepsDefaultsAndTheOriginalAside)
{
    std::vector<std::string> lines = Fabricated();
    lines[GetParam().line] = GetParam().text;
    const std::string bytes = Join(lines);
    Files().Put("saves.dat", bytes);
    // An earlier copy is there already, and the load must replace it with the present bytes.
    Files().Put("saves.dat.damaged", "older copy");
    gml::GMLObjectInstance* self = Load();
    EXPECT_EQ(File("saves.dat"), bytes);
    EXPECT_EQ(File("saves.dat.damaged"), bytes);
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 1), 0);
    EXPECT_EQ(Global(gml::kGlobal_score_total).ToReal(), 0);
    ASSERT_EQ(WarningCount(), 1u);
    EXPECT_NE(Messages().back().find("line " + std::to_string(GetParam().line + 1)), std::string::npos);
    gml::scr_write_save_data(self, nullptr);
    // The write replaces saves.dat, so from here on the copy is the only place that keeps the
    // player's original bytes.
    EXPECT_EQ(File("saves.dat.damaged"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Lines, SaveDataDamage,
                         testing::Values(DamageCase{"LetterInChapterFlags", 1, "1x000"},
                                         DamageCase{"WordAsScore", 30, "abc"},
                                         DamageCase{"EmptyTotal", 4, ""},
                                         DamageCase{"NumberWithTail", 49, "1 2"}),
                         [](const auto& info) { return info.param.name; });

// The program's hook: a synchronisation that brought other data reloads the progress into the first start-up
// controller (the buffers of the reader are its variables).
class SaveDataCloudSync : public kit::HeadlessWorld {};

TEST_F(SaveDataCloudSync, ChangedDataReloadsThroughTheHook)
{
    constexpr int32_t kController = gml::kCloudSyncControllerObject;
    kit::FixtureWorld world;
    world.Object(kController);
    world.Room(gml::res::rm_1, 320, 180, {{100001, kController, 0, 0, 0}, {100002, kController, 0, 0, 0}});
    Build(world);
    for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
        Without(kController, kind);
    Frame();
    // Placed after the frame, so that the values checked below come from the reload and not from
    // the start of the world.
    Files().Put("saves.dat", Join(Fabricated()));
    gml::CloudSyncDone(true, false);
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 3), 1);
    EXPECT_EQ(Global(gml::kGlobal_score_total).ToReal(), 1234567);
    const auto controllers = InstancesOf(kController);
    ASSERT_EQ(controllers.size(), 2u);
    EXPECT_EQ(gml::string(Var(controllers[0], gml::kSlot_leaderboard_scores)), u"11010000000000000000000001");
    // The second controller's buffer was never set, so the reload ran in one instance and not once
    // per controller.
    EXPECT_EQ(Var(controllers[1], gml::kSlot_leaderboard_scores).GetType(), gml::eGMLVarType_Undefined);
}

// A whole real must come out with all its digits, as the save is compared byte for byte; a
// fraction takes the ordinary text form.
TEST(SaveNumberText, WholeRealsInFullDigitsOthersAsString)
{
    EXPECT_EQ(gml::SaveNumberText(gml::GMLVarHandle(1234567.0)), u"1234567");
    EXPECT_EQ(gml::SaveNumberText(gml::GMLVarHandle(1.0)), u"1");
    EXPECT_EQ(gml::SaveNumberText(gml::GMLVarHandle(int32_t(3))), u"3");
    EXPECT_EQ(gml::SaveNumberText(gml::GMLVarHandle(0.5)), gml::string(gml::GMLVarHandle(0.5)));
}

} // namespace
