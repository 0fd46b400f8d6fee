#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/tables/GameTexts.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/bridges/LeaderboardBridge.h"
#include "gml/builtins/drawing/GMLGlowTable.h"
#include "gml/builtins/drawing/GMLPartGlow.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/input/GMLGamepad.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLRandom.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/saves/SaveDevice.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPad.h"

namespace {

using namespace gml::res;
using gml::GMLVarHandle;
using kit::FixtureWorld;

FixtureWorld SmallWorld(int32_t language = 0)
{
    FixtureWorld world;
    ConfigValues config;
    config.language = language;
    world.Object(obj_wall)
        .Room(rm_1, 320, 180)
        .Config(config)
        .Text(1270, u"The Docks", u"Les Quais")
        .Text(1662, u"Sign in failed", u"\u00c9chec de connexion");
    return world;
}

class KitWorldServicesTest : public kit::HeadlessWorld {};

// ---- Localised texts ----

class KitTextsTest : public KitWorldServicesTest, public testing::WithParamInterface<int32_t> {};

// The fixture's table is read for the settings' language and handed to the game logic's one accessor.
TEST_P(KitTextsTest, TheLogicReadsTheTextsOfTheSettingsLanguage)
{
    const bool english = GetParam() == 0;
    Build(SmallWorld(GetParam()));
    EXPECT_EQ(gml::GetGameTexts(), &Texts());
    ASSERT_EQ(Texts().GetCount(), 1663) << "ids up to the highest the fixture named";
    EXPECT_EQ(gml::GameText(1270), english ? u"The Docks" : u"Les Quais");
    EXPECT_EQ(gml::GameText(1662), english ? u"Sign in failed" : u"\u00c9chec de connexion");
    EXPECT_EQ(gml::GameText(1500), u"") << "an id without text";
    EXPECT_EQ(gml::GameText(99999), u"") << "an id past the table";
    EXPECT_EQ(gml::HostIsLanguageNotEnglish(), !english);
}

INSTANTIATE_TEST_SUITE_P(Languages, KitTextsTest, testing::Values(0, FixtureWorld::kOtherLanguage),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return info.param == 0 ? "English" : "Other";
                         });

// ---- Files and the save recorder ----

// The file built-ins write into and read from the world's own store; save_data_commit commits that store into
// the recorder in place of the save device, and the program's device is never asked to write.
TEST_F(KitWorldServicesTest, FileBuiltInsUseTheWorldsStoreAndCommitsAreRecordedWithoutTheDisk)
{
    Build(SmallWorld());
    Frame();
    GMLVarHandle file;
    const std::u16string name = u"notes.txt";
    const std::u16string text = u"hello";
    gml::file_text_open_write(file, &name);
    ASSERT_NE(file.ToTextFile(), nullptr);
    gml::file_text_write_string(file.ToTextFile(), &text);
    gml::file_text_close(file.ToTextFile());
    EXPECT_EQ(Files().Get("notes.txt"), "hello");

    Files().Put("level.txt", "12\n");
    const std::u16string level = u"level.txt";
    gml::file_text_open_read(file, &level);
    ASSERT_NE(file.ToTextFile(), nullptr);
    EXPECT_EQ(gml::file_text_read_real(file.ToTextFile()), 12.0);
    gml::file_text_close(file.ToTextFile());
    EXPECT_TRUE(gml::file_exists(u"level.txt"));
    gml::file_delete(u"level.txt");
    EXPECT_EQ(Files().Get("level.txt"), std::nullopt);

    gml::save_data_commit();
    gml::save_data_commit();
    EXPECT_EQ(Files().SaveLines(), (std::vector<std::string>{"save_data_commit", "save write valid 1: notes.txt 5",
                                                             "save_data_commit", "save write valid 1: notes.txt 5"}));
    EXPECT_EQ(Files().GetWriteCount(), 2);
    EXPECT_EQ(Files().LastWrittenFiles(), (std::map<std::string, std::string>{{"notes.txt", "hello"}}));
    EXPECT_FALSE(GetSaveDevice().IsWriteRequested());
}

// ---- The pad ----

// One call per frame: the buttons, sticks and triggers of the call are what the built-ins read in that frame.
TEST_F(KitWorldServicesTest, APadIsPlayedOneCallPerFrame)
{
    Build(SmallWorld());
    Frame();
    Pad().Plug();
    auto read = [](void (*builtin)(GMLVarHandle&, GMLVarHandle)) {
        GMLVarHandle result;
        builtin(result, GMLVarHandle(0));
        return result.ToReal();
    };
    auto button = [](int32_t mask) {
        GMLVarHandle result;
        gml::gamepad_check_button(result, GMLVarHandle(0), GMLVarHandle(mask));
        return result.ToInt();
    };
    Pad().Play({.buttons = Platform::PAD_BUTTON_A | Platform::PAD_BUTTON_START,
                .leftX = 1.0,
                .leftY = -1.0,
                .rightX = -1.0,
                .rightTrigger = 1.0});
    EXPECT_EQ(button(4096), 1) << "A";
    EXPECT_EQ(button(16), 1) << "start";
    EXPECT_EQ(button(8192), 0) << "B";
    EXPECT_GT(read(gml::gamepad_left_thumb_x), 32000.0);
    EXPECT_LT(read(gml::gamepad_left_thumb_y), -32000.0) << "down";
    EXPECT_LT(read(gml::gamepad_right_thumb_x), -32000.0);
    EXPECT_EQ(read(gml::gamepad_right_trigger), 255.0);
    EXPECT_EQ(read(gml::gamepad_left_trigger), 0.0);

    Pad().Play();
    EXPECT_EQ(button(4096), 0) << "released in the next frame";
    EXPECT_EQ(read(gml::gamepad_left_thumb_x), 0.0);
    EXPECT_EQ(read(gml::gamepad_right_trigger), 0.0);
    EXPECT_EQ(kit::KitPad::StickValue(-1.0), -32768);
    EXPECT_EQ(kit::KitPad::StickValue(2.0), 32767) << "clamped";
    EXPECT_EQ(kit::KitPad::TriggerValue(0.5), 128);
}

// ---- Many worlds in one process ----

// What a world leaves in the process (the generator's state, stub fakes, the pending-destroy list, the
// leaderboard bridge, the glow table, the music name, the hooks, the texts) is back as a fresh program has it
// once the world has ended.
TEST_F(KitWorldServicesTest, AnEndedWorldLeavesNothingBehindForTheNext)
{
    Build(SmallWorld());
    Frame();
    gml::DrawRandom();
    gml::GMLStubRegistry::Install("scr_kit_left_behind",
                                  [](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                     std::initializer_list<GMLVarHandle>) { return GMLVarHandle(); });
    gml::LeaderboardBridge::Get().SetReceiver(7);
    gml::GlowTable().TakeNumber();
    gml::music_play_file(GMLVarHandle(std::u16string(u"Theme.mp3")));
    gml::restart_requested->AssignInt(1);

    EndWorld();
    EXPECT_EQ(gml::g_random.GetState(), gml::GMLRandom().GetState());
    EXPECT_EQ(gml::GMLStubRegistry::GetInstalledCount(), 0u);
    EXPECT_TRUE(gml::g_pendingDestroys.empty());
    EXPECT_EQ(gml::LeaderboardBridge::Get().receiverId, 0);
    EXPECT_EQ(gml::GlowTable().GetCounter(), 0);
    EXPECT_EQ(gml::GetCurrentMusicName(), u"");
    EXPECT_EQ(gml::GetGameTexts(), nullptr);
    EXPECT_EQ(gml::HostHooks().getEventHandler, nullptr);
    EXPECT_EQ(gml::HostHooks().getObjectRecord, nullptr);
}

} // namespace
