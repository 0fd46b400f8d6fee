/*
 * Checks what the title's controller does when it is created: which globals it fills or
 * overwrites, which scripts it calls and in what order, how marker files change the modes and the
 * page, and which surfaces it makes. A test first puts files, saved values or m_beforeCreate in
 * place, then builds the title, whose create runs in the first frame, and finally reads globals,
 * recorded calls, sound lines and draw lines. Anything the create should see must therefore be set
 * before the build. ReturnToTitle runs the create again in the same world, for state that has to
 * survive or be released between entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/front_end/title/StartupController.h"
#include "game/tables/GameTexts.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/front_end/TitleWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using namespace titletest;
using gml::Global;

class StartupCreate : public TitleWorld {
protected:
    // The lines of the calls, without the achievement checks and the page scripts' neighbours.
    std::vector<std::string> Calls(const std::string& prefix) const { return CallsStartingWith(prefix); }
    // Turns text and numbers alike into a plain string, so one table column can hold the expected
    // value of either kind.
    static std::string Text(const gml::GMLVarHandle& value)
    {
        return value.GetType() == gml::eGMLVarType_String ? Narrow(gml::string(value)) : titletest::Number(value.ToReal());
    }
    // The title entered again through a restart of its room: the controller is made anew and its create runs.
    void ReturnToTitle()
    {
        // The restart only takes effect while a frame runs, so the new controller is there after
        // Frame, not after this call. Pointers to the earlier controller must not be used past
        // this point.
        gml::room_restart();
        Frame();
    }
};

// One global to read back after the create, with an optional preset. The expected value is written
// as text because the globals hold both strings and numbers.
struct DefaultCase {
    const char* name;
    int32_t preset;      // a global set before the create, -1 for none
    double presetValue;
    int32_t global;
    std::string expected;
};

class StartupDefaults : public StartupCreate, public testing::WithParamInterface<DefaultCase> {};

TEST_P(StartupDefaults, OnlyAMissingGlobalTakesItsDefault)
{
    const DefaultCase& c = GetParam();
    // With -1 nothing is preset and presetValue is ignored. The callback may hold c by reference
    // because the parameter outlives the build that runs it.
    if (c.preset >= 0) {
        // Set between the world's start and the title's first frame, as an earlier room would.
        m_beforeCreate = [&c] { Global(c.preset) = c.presetValue; };
    }
    BuildTitleWith();
    EXPECT_EQ(Text(Global(c.global)), c.expected);
}

// The attack button appears twice to show both sides of the rule: a preset 3 stays 3, while an
// absent one becomes 11. The last two rows read globals that already have a value when the create
// runs, so no default replaces it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupDefaults,
    testing::Values(DefaultCase{"PresetAttackButtonSurvives", gml::kGlobal_pad_button_attack, 3, gml::kGlobal_pad_button_attack, "3"},
                    DefaultCase{"MissingAttackButtonGetsEleven", -1, 0, gml::kGlobal_pad_button_attack, "11"},
                    DefaultCase{"MissingRememberedMusicGetsEmptyText", -1, 0, gml::kGlobal_level_music, ""},
                    DefaultCase{"MissingPropValueGetsSixteen", -1, 0, gml::kGlobal_prop_value_686, "16"},
                    DefaultCase{"PresetStickThresholdSurvives", gml::kGlobal_stick_threshold, 9000, gml::kGlobal_stick_threshold, "9000"},
                    DefaultCase{"ScreenFlag687KeepsItsStartValue", -1, 0, gml::kGlobal_screen_flag_687, "0"},
                    DefaultCase{"ConfirmButtonKeepsItsStartValue", -1, 0, gml::kGlobal_menu_value_600, "11"}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

TEST(StartupTables, TheDefaultsAndPadCommandsHaveTheirRows)
{
    EXPECT_EQ(gml::StartupDefaults().size(), 25u);
    EXPECT_EQ(gml::TitlePadCommands().size(), 6u);
    // The count includes the row itself, hence 1. Since a default only goes to a missing global, a
    // second row for the same global would find it already filled and have no effect.
    for (const gml::StartupDefault& row : gml::StartupDefaults())
        EXPECT_EQ(std::count_if(gml::StartupDefaults().begin(), gml::StartupDefaults().end(),
                                [&row](const gml::StartupDefault& other) { return other.global == row.global; }),
                  1)
            << "global " << row.global << " once";
}

// The files present at start and what they should lead to: two mode globals, the calls made and
// the page number, 0 for the main page and 1 for the options page.
struct MarkerCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    int32_t gamepadMode;
    int32_t invertLook;
    std::vector<std::string> padAndPageCalls;
    int32_t page;
};

class StartupMarkers : public StartupCreate, public testing::WithParamInterface<MarkerCase> {};

TEST_P(StartupMarkers, SetTheModesAndThePage)
{
    const MarkerCase& c = GetParam();
    BuildTitle(c.files);
    gml::GMLObjectInstance* title = Controller();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Global(gml::kGlobal_gamepad_mode).ToInt(), c.gamepadMode);
    EXPECT_EQ(Global(gml::kGlobal_invert_look).ToInt(), c.invertLook);
    // The two groups are gathered one after the other, so the pad call comes first in this list
    // whatever the real order was; the order of the calls is checked by
    // TheStartUpScriptsRunInTheirOrder.
    std::vector<std::string> calls = Calls("scr_pad_define");
    for (const std::string& page : Calls("scr_title_menu_"))
        calls.push_back(page);
    EXPECT_EQ(calls, c.padAndPageCalls);
    EXPECT_EQ(Real(title, gml::kSlot_item_sprites), c.page);
    EXPECT_FALSE(Files().Get("open_options").has_value()) << "the marker is used once";
}

// Each row sets at most one marker, so an effect can be put down to that file alone. Only "xbox"
// turns the gamepad mode on and brings the call that defines the pad functions.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupMarkers,
    testing::Values(MarkerCase{"None", {}, 0, 0, {"scr_title_menu_main_page"}, 0},
                    MarkerCase{"Xbox", {{"xbox", ""}}, 1, 0, {"scr_pad_define_functions", "scr_title_menu_main_page"}, 0},
                    MarkerCase{"InvertLook", {{"invert_look", ""}}, 0, 1, {"scr_title_menu_main_page"}, 0},
                    MarkerCase{"OpenOptions", {{"open_options", ""}}, 0, 0, {"scr_title_menu_options_page"}, 1}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST_F(StartupCreate, OpenOptionsOnceThenTheMainPageAgain)
{
    BuildTitle({{"open_options", ""}});
    ReturnToTitle();
    // The recorded calls build up over both entries: the first one uses the marker up, so the
    // second finds none and opens the main page.
    EXPECT_EQ(Calls("scr_title_menu_"),
              (std::vector<std::string>{"scr_title_menu_options_page", "scr_title_menu_main_page"}));
    EXPECT_EQ(Real(Controller(), gml::kSlot_item_sprites), 0);
}

TEST_F(StartupCreate, TheDefaultKeysAreSetBeforeTheSavedBindingsLoad)
{
    BuildTitle();
    // The recorded line carries the keys as they stood when the script was called, which proves
    // the defaults were already in place. Set afterwards, they would overwrite the player's saved
    // bindings.
    EXPECT_EQ(Calls("scr_load_keyboard_settings"),
              std::vector<std::string>{"scr_load_keyboard_settings with W S A D R"});
}

TEST_F(StartupCreate, TheStartUpScriptsRunInTheirOrder)
{
    BuildTitle();
    // The full list is compared, so an added, dropped or moved call fails here. The save data is
    // loaded before the menu page is made, and the achievement progress before the eight checks
    // that follow it.
    EXPECT_EQ(m_calls, (std::vector<std::string>{
                           "scr_init_input_latches", "scr_load_volume_settings", "scr_lighting_init",
                           "scr_lighting_rotate_pink", "scr_load_keyboard_settings with W S A D R",
                           "scr_load_save_data", "scr_title_menu_main_page", "scr_load_achievement_progress",
                           "scr_check_achievement_zoo_keeper", "scr_check_achievement_new_friends",
                           "scr_check_achievement_eye_for_details", "scr_check_achievement_always_on_top",
                           "scr_check_achievement_knife_for_pros", "scr_check_achievement_guns_for_show",
                           "scr_check_achievement_animals_fighting", "scr_check_achievement_pitcher"}));
    EXPECT_EQ(Global(gml::kGlobal_lighting_enabled).ToInt(), 1);
}

TEST_F(StartupCreate, NoAchievementChecksWhileFlag627IsOff)
{
    // The flag holds back only the checks: the achievement progress must still load once.
    m_beforeCreate = [] { Global(gml::kGlobal_screen_value_627) = 0; };
    BuildTitleWith();
    EXPECT_TRUE(Calls("scr_check_achievement_").empty());
    EXPECT_EQ(Calls("scr_load_achievement_progress").size(), 1u);
}

// The two conditions that decide how often the save data loads. Both are needed for the second
// load, so either a cleared flag or an existing file brings it down to one.
struct SaveLoadCase {
    const char* name;
    int32_t flag633;
    bool savesFile;
    size_t loads;
};

class StartupSaveLoads : public StartupCreate, public testing::WithParamInterface<SaveLoadCase> {};

// Kept as the game has it: with flag 633 and no "saves.dat" the save data loads twice in a row.
TEST_P(StartupSaveLoads, TwiceOnlyWithFlag633AndNoSavesFile)
{
    const SaveLoadCase& c = GetParam();
    m_beforeCreate = [&c] { Global(gml::kGlobal_game_flag_633) = c.flag633; };
    std::vector<std::pair<std::string, std::string>> files;
    // The file has to exist before the build, because the create decides on the second load while
    // it runs.
    if (c.savesFile)
        files.push_back({"saves.dat", "1\n"});
    BuildTitleWith(files);
    EXPECT_EQ(Calls("scr_load_save_data").size(), c.loads);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupSaveLoads,
                         testing::Values(SaveLoadCase{"FlagAndNoFile", 1, false, 2},
                                         SaveLoadCase{"FlagAndFile", 1, true, 1},
                                         SaveLoadCase{"NoFlag", 0, false, 1}),
                         [](const testing::TestParamInfo<SaveLoadCase>& info) { return std::string(info.param.name); });

TEST_F(StartupCreate, MakesTheThreeSharedSurfacesEachCleared)
{
    BuildTitle();
    const double w = gml::view_wview.Index(0).ToReal();
    const double h = gml::view_hview.Index(0).ToReal();
    struct Made {
        int32_t global;
        double width;
        double height;
    };
    // The view surface is 64 px taller than the view and follows its size, while the other two are
    // 640 x 480 whatever the view is.
    for (const Made& made : {Made{gml::kGlobal_view_surface, w, h + 64}, Made{gml::kGlobal_decal_surface, 640, 480},
                             Made{gml::kGlobal_floor_surface, 640, 480}}) {
        gml::GMLResourceRef* surface = Global(made.global).ToSurface();
        ASSERT_TRUE(gml::surface_exists(surface)) << "global " << made.global;
        EXPECT_EQ(gml::surface_get_width(surface), made.width);
        EXPECT_EQ(gml::surface_get_height(surface), made.height);
    }
    // Each is made the target and cleared to transparent black right after it is made.
    const std::vector<std::string>& lines = Draws().Lines();
    // Counts target lines whose third line after is the clear to transparent black. The rfind
    // calls at position 0 test for a prefix, and the bound i + 4 keeps the look-ahead at i + 3
    // inside the list.
    int32_t clearedTargets = 0;
    // (The create's part of the first frame: up to the frame's draw.)
    for (size_t i = 0; i + 4 < lines.size() && lines[i].rfind("view at", 0) != 0; ++i)
        clearedTargets += lines[i].rfind("surface target ", 0) == 0 && lines[i + 3] == "clear colour 0 0 0 0";
    EXPECT_EQ(clearedTargets, 3);
}

// Each return to the title used to make three more surfaces over the ones the globals held, so after ten returns
// the 32 slots were gone; the globals' surfaces are now freed before they are made anew.
TEST_F(StartupCreate, ReturningToTheTitleKeepsTheSurfaceCount)
{
    BuildTitle();
    Frames(2);
    const int32_t first = SurfaceCount();
    EXPECT_EQ(first, 3);
    // Entries 2 to 11 are ten returns. At three surfaces each, eleven entries would need 33 slots
    // if nothing were freed, one more than the 32 there are. The assert stops at the first entry
    // where the count grows.
    for (int32_t entry = 2; entry <= 11; ++entry) {
        ReturnToTitle();
        Frames(2);
        ASSERT_EQ(SurfaceCount(), first) << "title entry " << entry;
    }
    // A steady count alone does not show that the global holds a live surface, so the view surface
    // is checked as well.
    EXPECT_TRUE(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()));
}

TEST_F(StartupCreate, SetsTheNewGameStartAndTheTitleState)
{
    BuildTitle();
    gml::GMLObjectInstance* title = Controller();
    ASSERT_NE(title, nullptr);
    // The room a new game starts in is held twice, in the global and in the controller's own
    // start_room, and both must be room 131.
    EXPECT_TRUE(Global(gml::kGlobal_next_room) == gml::rm_131);
    EXPECT_TRUE(Global(gml::kGlobal_level_room) == gml::rm_12);
    EXPECT_TRUE(Global(gml::kGlobal_last_room) == gml::rm_1);
    EXPECT_TRUE(gml::Var(title, gml::kSlot_start_room) == gml::rm_131);
    EXPECT_EQ(Global(gml::kGlobal_room_flag_165).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_interaction_state).ToInt(), 1);
    EXPECT_EQ(Text(Global(gml::kGlobal_chapter_titles).Index(0)), "Chapter one");
    EXPECT_EQ(Text(Global(gml::kGlobal_chapter_titles).Index(1)), "Chapter two");
    EXPECT_EQ(Real(title, gml::kSlot_x), gml::view_wview.Index(0).ToReal() / 2);
    EXPECT_EQ(Real(title, gml::kSlot_y), kViewHeight / 3.0 - 12);
    EXPECT_EQ(Real(title, gml::kSlot_menu_locked), 0);
    EXPECT_EQ(gml::AlarmOf(gml::Var(title, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown(), 44)
        << "45 at create, one tick gone in its frame";
}

TEST_F(StartupCreate, TheMusicGainCountsTheSavedVolumeSquared)
{
    // A value below 1 is needed to see the squaring: 0.5 * 0.5 = 0.25, whereas full volume gives 1
    // either way. It is set before the build because the volumes load during the create.
    m_savedMusicVolume = 0.5;
    BuildTitle();
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"music gain 0.25"})
        << "music_set_volume(global.music_volume) multiplies by global.music_volume again";
}

// Both volumes are set full before the saved ones load, whatever they held: with no saved volume the music plays
// at full gain.
TEST_F(StartupCreate, TheVolumesStartFullBeforeTheSavedOnesLoad)
{
    // Unlike the globals that only get a default when missing, these two are overwritten even when
    // they hold a value. If 0.3 were kept, the gain would be 0.3 * 0.3 = 0.09 instead of 1.
    m_beforeCreate = [] {
        Global(gml::kGlobal_music_volume) = 0.3;
        Global(gml::kGlobal_sound_volume) = 0.3;
    };
    BuildTitleWith();
    EXPECT_EQ(Global(gml::kGlobal_music_volume).ToReal(), 1);
    EXPECT_EQ(Global(gml::kGlobal_sound_volume).ToReal(), 1);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"music gain 1"});
}

TEST_F(StartupCreate, RoomStartDeletesTheMaskFile)
{
    BuildTitle({{"mask.tmp", "3"}, {"mask.nfo", "3"}, {"open_options", ""}});
    // The complete list of names is compared: "mask.nfo" has the same content as "mask.tmp" and
    // must stay, so the deletion goes by the exact name.
    EXPECT_EQ(Files().Names(), std::vector<std::string>{"mask.nfo"}) << "the mask file and the used marker are gone";
}

TEST_F(StartupCreate, GameStartTurnsThePlatformServicesOnThenDefinesThem)
{
    BuildTitle();
    Global(gml::kGlobal_platform_services) = 0;
    // Event 2 of the Other group is Game Start. It is performed by hand, with the global cleared
    // first, so the recorded "services 1" shows that the event turned the services on before it
    // called the script.
    gml::event_perform(Controller(), Controller(), gml::eGMLEvent_Other, 2);
    EXPECT_EQ(Calls("scr_steam"), std::vector<std::string>{"scr_steam_define_functions with services 1"});
}

} // namespace
