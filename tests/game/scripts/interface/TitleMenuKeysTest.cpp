/*
 * Drives the title menu's key functions and checks what each one leaves behind. A test sets the
 * page, the row of each item and the highlighted row with SetPage, calls a key function with self
 * in both places, then reads the instance variables, the script names in m_calls and the sound
 * log. Taking the sound log empties it, so a later check sees only the sounds made since. A move
 * or a volume step sets wait_timer, which has to be cleared before the next one in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/TitleMenuKeys.h"
#include "gml/builtins/bridges/GMLCloudSync.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/scripts/interface/MenuWorld.h"
#include "tests/support/DrawLog.h"

namespace title_menu_keys_test {
namespace {

using gml::Global;

using Lines = std::vector<std::string>;

// The log line expected for a sound started at gain 1: Played(74) gives "sound play 74 snd_74 gain
// 1". Silence is expected as an empty Lines instead.
std::string Played(int32_t id) { return "sound play " + std::to_string(id) + " snd_" + std::to_string(id) + " gain 1"; }

// The main page as the runtime's switches leave it: items 0, 1, 3, 4 on rows 0-3, item 2 hidden.
const std::vector<int32_t> kMainRows = {0, 1, -1, 2, 3};

class TitleKeys : public menutest::MenuWorld {
protected:
    void SetUp() override
    {
        MenuWorld::SetUp();
        BuildWorld();
        // The names checked in m_calls, which keeps them in call order; that order matters where a
        // page saves or cancels before it opens the next one.
        Record({"scr_reset_new_game", "scr_save_volume_settings", "scr_title_menu_main_page",
                "scr_title_menu_options_page", "scr_title_menu_volume_page", "scr_title_menu_display_scale_page",
                "scr_display_scale_save", "scr_display_scale_cancel"});
    }
};

// The highlight runs over rows, not items: the largest row in kMainRows is 3, so up from row 0
// lands on 3 and down from 3 lands on 0, although there are five items.
TEST_F(TitleKeys, MovesWrapPastTheHiddenItemAndRestartTheRepeatGuard)
{
    SetPage(0, kMainRows, 0);
    // Starting from 7 shows that the move itself puts the offset back to 0.
    gml::Var(self, gml::kSlot_menu_item_offset) = 7;
    gml::scr_title_menu_up(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 3) << "the largest row in use, not the hidden item's";
    EXPECT_EQ(Real(gml::kSlot_wait_timer), 3);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 0);
    EXPECT_EQ(Real(gml::kSlot_loop_index), 5);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(74)});

    // The move above set wait_timer to 3, and a timer still running would make the next move do
    // nothing.
    gml::Var(self, gml::kSlot_wait_timer) = 0;
    gml::scr_title_menu_down(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(75)});
    gml::Var(self, gml::kSlot_wait_timer) = 0;
    gml::scr_title_menu_down(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 1);
    gml::Var(self, gml::kSlot_wait_timer) = 0;
    gml::scr_title_menu_up(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
}

// With no item there is no row to wrap to: up from 0 gives -1, down from -1 gives 0, and both
// moves still play their sounds.
TEST_F(TitleKeys, ThePageWithoutItemsMovesToMinusOneAndBack)
{
    SetPage(3, {}, 0);
    gml::scr_title_menu_up(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), -1);
    gml::Var(self, gml::kSlot_wait_timer) = 0;
    gml::scr_title_menu_down(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
    EXPECT_EQ(SoundLog().Take(), (Lines{Played(74), Played(75)}));
}

// One instance variable that blocks keys: slot is set to value before the keys are pressed, and
// selectWorks tells whether select still acts under it.
struct GuardCase {
    const char* name;
    int32_t slot;
    double value;
    bool selectWorks;
};

class TitleKeyGuards : public TitleKeys, public testing::WithParamInterface<GuardCase> {};

TEST_P(TitleKeyGuards, StopTheKeysTheyGuard)
{
    // Row 1 holds item 1, so a select that works opens the volume page. Had up moved, its own
    // wait_timer would hold back the down after it, so the two could not cancel out and hide a
    // broken guard.
    SetPage(1, kMainRows, 1);
    gml::Var(self, GetParam().slot) = GetParam().value;
    gml::scr_title_menu_up(self, self);
    gml::scr_title_menu_down(self, self);
    gml::scr_title_menu_back(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 1);
    // Must be checked before select, which may add its own call to the same list.
    EXPECT_TRUE(m_calls.empty());
    gml::scr_title_menu_select(self, self);
    EXPECT_EQ(m_calls, GetParam().selectWorks ? Lines{"scr_title_menu_volume_page"} : Lines{});
    EXPECT_EQ(SoundLog().Take(), GetParam().selectWorks ? Lines{Played(76)} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleKeyGuards,
                         testing::Values(GuardCase{"Locked", gml::kSlot_menu_locked, 1, true},
                                         GuardCase{"CloudSyncBusy", gml::kSlot_cloud_sync_busy, 1, false}),
                         [](const testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

TEST_F(TitleKeys, TheRepeatGuardStopsMovesAndVolumeButNotTheOtherKeys)
{
    SetPage(2, {0}, 0);
    Global(gml::kGlobal_music_volume) = 0.5;
    gml::Var(self, gml::kSlot_wait_timer) = 1;
    gml::scr_title_menu_down(self, self);
    gml::scr_title_volume_up(self, self);
    // A key held back by the guard leaves the timer at 1; it does not start the wait again.
    EXPECT_EQ(Real(gml::kSlot_wait_timer), 1);
    EXPECT_EQ(Global(gml::kGlobal_music_volume).ToReal(), 0.5);
    EXPECT_TRUE(SoundLog().Take().empty());
    // Back still acts with the timer at 1, and it saves the volume before it opens the options
    // page.
    gml::scr_title_menu_back(self, self);
    EXPECT_EQ(m_calls, (Lines{"scr_save_volume_settings", "scr_title_menu_options_page"}));
    EXPECT_EQ(SoundLog().Take(), Lines{Played(77)});
}

// One press of a volume key: start is the volume before it, volume the one expected after it, and
// up picks the key.
struct VolumeCase {
    const char* name;
    int32_t page;
    int32_t selection;
    double start;
    bool up;
    double volume;
    const char16_t* label; // null: row 0 keeps its label
};

class TitleVolume : public TitleKeys, public testing::WithParamInterface<VolumeCase> {};

TEST_P(TitleVolume, StepsWithinTheLimitsAndRelabels)
{
    const VolumeCase& c = GetParam();
    SetPage(c.page, {0}, c.selection);
    gml::Var(self, gml::kSlot_item_labels).Index(0) = u"before";
    Global(gml::kGlobal_music_volume) = c.start;
    (c.up ? gml::scr_title_volume_up : gml::scr_title_volume_down)(self, self);
    // Hundredths have no exact binary form, so the stepped volume is compared with a tolerance.
    EXPECT_NEAR(Global(gml::kGlobal_music_volume).ToReal(), c.volume, 1e-12);
    // The wait is 2 in each case, even at a limit, on another row or on another page; a move sets
    // 3.
    EXPECT_EQ(Real(gml::kSlot_wait_timer), 2);
    EXPECT_TRUE(Label(0) == (c.label ? std::u16string(c.label) : u"before"));
    // A change plays on at the new volume: music_set_volume(1) times the volume.
    const Lines gains = c.volume == c.start ? Lines{} : Lines{"music gain " + kit::FormatNumber(float(c.volume))};
    EXPECT_EQ(SoundLog().Take(), gains) << "the music gain follows a change";
}

// A step is 0.01, held within 0 and 1. 0.135 goes down to 0.125, which is 12.5 percent and shows
// as 13. On page 2 with row 1 highlighted the volume stays but row 0 is still relabelled; on page
// 1 the label stays too.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleVolume,
    testing::Values(VolumeCase{"UpAtFull", 2, 0, 1, true, 1, u"T1509 100%"},
                    VolumeCase{"DownAtZero", 2, 0, 0, false, 0, u"T1509 0%"},
                    VolumeCase{"UpFromHalf", 2, 0, 0.5, true, 0.51, u"T1509 51%"},
                    VolumeCase{"DownRoundsTheEighth", 2, 0, 0.135, false, 0.125, u"T1509 13%"},
                    VolumeCase{"OtherRowRelabelsOnly", 2, 1, 0.5, true, 0.5, u"T1509 50%"},
                    VolumeCase{"OtherPageNothing", 1, 0, 0.5, true, 0.5, nullptr}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

// Guards against drift: a hundred subtractions of 0.01 pile up rounding errors, yet the label must
// neither skip nor repeat a percent on the way from 99 to 0.
TEST_F(TitleKeys, HundredStepsDownShowEveryPercent)
{
    SetPage(2, {0}, 0);
    Global(gml::kGlobal_music_volume) = 1;
    for (int32_t percent = 99; percent >= 0; --percent) {
        gml::Var(self, gml::kSlot_wait_timer) = 0;
        gml::scr_title_volume_down(self, self);
        ASSERT_TRUE(Label(0) == u"T1509 " + gml::string(gml::GMLVarHandle(percent)) + u"%") << percent;
    }
}

// One press of select: rows gives the row of each item, selection is the highlighted row, locks
// expects menu_locked at 1, and deletesSkip expects the file "skip" to be gone.
struct SelectCase {
    const char* name;
    int32_t page;
    std::vector<int32_t> rows;
    int32_t selection;
    Lines calls;
    bool locks;
    bool deletesSkip;
    bool sound;
};

class TitleSelect : public TitleKeys, public testing::WithParamInterface<SelectCase> {};

TEST_P(TitleSelect, CarriesOutTheFirstItemOnTheHighlightedRow)
{
    const SelectCase& c = GetParam();
    // The file is there before each case, so its absence afterwards can only come from select.
    Files().Put("skip", "");
    SetPage(c.page, c.rows, c.selection);
    gml::scr_title_menu_select(self, self);
    EXPECT_EQ(m_calls, c.calls);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), c.locks ? 1 : 0);
    EXPECT_EQ(Files().Get("skip").has_value(), !c.deletesSkip);
    EXPECT_EQ(SoundLog().Take(), c.sound ? Lines{Played(76)} : Lines{});
}

const std::vector<int32_t> kAllRows = {0, 1, 2, 3, 4};
// Options with game flag 617: item 4 on row 2, items 2 and 3 below it.
const std::vector<int32_t> kOptionRows = {0, 1, 3, 4, 2};

// The row is looked up first: row 2 of kMainRows belongs to item 3, which opens the options. A row
// without an item still sounds on the main page but is silent on the options page.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleSelect,
    testing::Values(SelectCase{"MainNewGame", 0, kMainRows, 0, {"scr_reset_new_game"}, true, false, true},
                    SelectCase{"MainChapters", 0, kMainRows, 1, {"scr_reset_new_game"}, true, false, true},
                    SelectCase{"MainOptionsOnRow2", 0, kMainRows, 2, {"scr_title_menu_options_page"}, false, false, true},
                    SelectCase{"MainItem4OnRow3", 0, kMainRows, 3, {}, true, true, true},
                    SelectCase{"MainItem2", 0, kAllRows, 2, {}, true, true, true},
                    SelectCase{"MainNoItemStillSounds", 0, kMainRows, 4, {}, false, false, true},
                    SelectCase{"OptionsItem0", 1, kAllRows, 0, {}, true, false, true},
                    SelectCase{"OptionsVolume", 1, kAllRows, 1, {"scr_title_menu_volume_page"}, false, false, true},
                    SelectCase{"OptionsItem3", 1, kOptionRows, 4, {}, true, true, true},
                    SelectCase{"OptionsDisplayScale", 1, kOptionRows, 2, {"scr_title_menu_display_scale_page"}, false, false, true},
                    SelectCase{"OptionsNoItemSilent", 1, {0, 1, -1, -1, -1}, 2, {}, false, false, false},
                    SelectCase{"VolumeSavesAndGoesBack", 2, {0}, 0,
                               {"scr_save_volume_settings", "scr_title_menu_options_page"}, false, false, true},
                    SelectCase{"DisplayScaleWritesWithoutReading", 3, {}, 0,
                               {"scr_display_scale_save", "scr_title_menu_options_page"}, false, false, true}),
    [](const testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

TEST_F(TitleKeys, OptionsItem2StartsTheCloudSynchronisation)
{
    SetPage(1, kAllRows, 2);
    gml::scr_title_menu_select(self, self);
    EXPECT_EQ(Real(gml::kSlot_cloud_sync_busy), 1);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(76)});
    // Waits for the thread that select started, so that it does not run on into the next test.
    gml::JoinCloudSyncThread();
}

// Back saves the volume page's setting just as select does, but on the display scale page it
// cancels where select saves.
TEST_F(TitleKeys, BackLeavesEachPageForTheOneAboveAndIsSilentOnTheMain)
{
    const std::vector<std::pair<int32_t, Lines>> pages = {
        {0, {}},
        {1, {"scr_title_menu_main_page"}},
        {2, {"scr_save_volume_settings", "scr_title_menu_options_page"}},
        {3, {"scr_display_scale_cancel", "scr_title_menu_options_page"}},
    };
    for (const auto& [page, calls] : pages) {
        // The list is shared by the four rounds, so the calls of the page before have to go first.
        m_calls.clear();
        SetPage(page, {0});
        gml::scr_title_menu_back(self, self);
        EXPECT_EQ(m_calls, calls) << "page " << page;
        EXPECT_EQ(SoundLog().Take(), page == 0 ? Lines{} : Lines{Played(77)}) << "page " << page;
    }
}

} // namespace
} // namespace title_menu_keys_test
