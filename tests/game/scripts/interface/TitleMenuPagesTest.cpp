/*
 * Checks the scripts that build the title menu's pages and the one that leaves for a room. A test
 * sets the global switches or the level progress, runs a page script on self, then reads back the
 * row of each item, the labels by row, the item count and item_sprites, which goes from 0 for the
 * main page to 3 for the display scale page. The pages share these variables on one instance, so
 * what a page does not write stays from the page before, and several tests depend on that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/TitleMenuPages.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/scripts/interface/MenuWorld.h"

namespace {

using gml::Global;

class TitlePages : public menutest::MenuWorld {
protected:
    void SetUp() override
    {
        MenuWorld::SetUp();
        BuildWorld();
    }
    // Sets the three globals that decide which items the main and options pages show and on which
    // rows; they have to be set before the page script runs.
    void Switches(int32_t s627, int32_t s777, int32_t s617)
    {
        Global(gml::kGlobal_screen_value_627) = s627;
        Global(gml::kGlobal_game_flag_777) = s777;
        Global(gml::kGlobal_game_flag_617) = s617;
    }
    // Element k is the row of item k, or -1 when the item is hidden. Five elements are read
    // whatever the page, so rows left by an earlier page show up too.
    std::vector<int32_t> Rows() const
    {
        std::vector<int32_t> rows;
        for (int32_t item = 0; item < 5; ++item)
            rows.push_back(gml::Var(self, gml::kSlot_hud_array_140).Index(item).ToInt());
        return rows;
    }
    // Reads by row, not by item, so item 3 of the main page is found under row 2 when item 2 is
    // hidden.
    std::vector<std::u16string> Labels(int32_t count) const
    {
        std::vector<std::u16string> labels;
        for (int32_t row = 0; row < count; ++row)
            labels.push_back(Label(row));
        return labels;
    }
    // Writes just the entries given; later elements keep what they held, which the case with
    // nineteen entries relies on.
    void Progress(const std::vector<int32_t>& entries)
    {
        for (size_t k = 0; k < entries.size(); ++k)
            Global(gml::kGlobal_level_progress).Index(int32_t(k)) = entries[k];
    }
};

TEST(TitleMenuItems, FiveItemsOnEachOfTheTwoPages)
{
    EXPECT_EQ(gml::TitleMenuItems(0).size(), 5u);
    EXPECT_EQ(gml::TitleMenuItems(1).size(), 5u);
    EXPECT_TRUE(gml::TitleMenuItems(2).empty());
}

// The values of the three switches and the rows expected for items 0 to 4 on each page, with -1
// for a hidden item.
struct SwitchCase {
    const char* name;
    int32_t s627, s777, s617;
    std::vector<int32_t> mainRows;
    std::vector<int32_t> optionRows;
};

class TitleSwitches : public TitlePages, public testing::WithParamInterface<SwitchCase> {};

TEST_P(TitleSwitches, PlaceTheItemsOfBothPages)
{
    const SwitchCase& c = GetParam();
    Switches(c.s627, c.s777, c.s617);
    // A highlight other than 0 shows that the main page puts it back to the first row.
    gml::Var(self, gml::kSlot_menu_selection) = 3;
    gml::scr_title_menu_main_page(self, self);
    EXPECT_EQ(Rows(), c.mainRows);
    // The count includes hidden items, so it stays 5 even when only two rows are in use.
    EXPECT_EQ(Real(gml::kSlot_menu_item_count), 5);
    EXPECT_EQ(Real(gml::kSlot_item_sprites), 0);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
    gml::scr_title_menu_options_page(self, self);
    EXPECT_EQ(Rows(), c.optionRows);
    EXPECT_EQ(Real(gml::kSlot_menu_item_count), 5);
    EXPECT_EQ(Real(gml::kSlot_item_sprites), 1);
}

// On the main page, item 2 is hidden while 627 is on without 777, and item 4 shows only with 627
// on. On the options page, 627 without 617 leaves just items 0 and 1; 617 brings in item 4 on row
// 2 and pushes items 2 and 3 down to rows 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleSwitches,
    testing::Values(SwitchCase{"StartValues", 1, 0, 0, {0, 1, -1, 2, 3}, {0, 1, -1, -1, -1}},
                    SwitchCase{"AllOff", 0, 0, 0, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}},
                    SwitchCase{"With777", 1, 1, 0, {0, 1, 2, 3, 4}, {0, 1, -1, -1, -1}},
                    SwitchCase{"With617Over627", 1, 0, 1, {0, 1, -1, 2, 3}, {0, 1, 3, 4, 2}},
                    SwitchCase{"Only617", 0, 0, 1, {0, 1, 2, 3, -1}, {0, 1, 3, 4, 2}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

// With these switches the options page fills only rows 0 and 1, so rows 2 and 3 still hold the
// main page's T1500 and T1869. Once 617 is on, five rows are written and nothing old remains.
TEST_F(TitlePages, LabelsByRowAndStaleRowsKept)
{
    Switches(1, 0, 0);
    gml::scr_title_menu_main_page(self, self);
    EXPECT_EQ(Labels(4), (std::vector<std::u16string>{u"T1497", u"T1498", u"T1500", u"T1869"}));
    gml::scr_title_menu_options_page(self, self);
    EXPECT_EQ(Labels(4), (std::vector<std::u16string>{u"T1505", u"T1506", u"T1500", u"T1869"}));
    Switches(1, 0, 1);
    gml::scr_title_menu_options_page(self, self);
    EXPECT_EQ(Labels(5), (std::vector<std::u16string>{u"T1505", u"T1506", u"T1871", u"T1753", u"T1664"}));
}

struct ProgressCase {
    const char* name;
    std::vector<int32_t> entries;
    const char16_t* label;
};

class TitleProgress : public TitlePages, public testing::WithParamInterface<ProgressCase> {};

// Item 1 gets T1499 only when the twenty entries are each exactly 1; a 0, a 2 or a missing
// twentieth entry gives T1498.
TEST_P(TitleProgress, ItemOneNamesTheCompleteRun)
{
    Switches(1, 0, 0);
    Progress(GetParam().entries);
    gml::scr_title_menu_main_page(self, self);
    EXPECT_TRUE(Label(1) == GetParam().label);
    EXPECT_EQ(Real(gml::kSlot_loop_index), 0);
}

const std::vector<int32_t> kTwenty(20, 1);
// Takes the list by value, so kTwenty itself stays unchanged. The position must lie inside the
// list, as the index is not checked.
std::vector<int32_t> With(std::vector<int32_t> entries, size_t at, int32_t value)
{
    entries[at] = value;
    return entries;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleProgress,
    testing::Values(ProgressCase{"AllTwenty", kTwenty, u"T1499"},
                    ProgressCase{"FirstIncomplete", With(kTwenty, 0, 0), u"T1498"},
                    ProgressCase{"LastIsTwo", With(kTwenty, 19, 2), u"T1498"},
                    ProgressCase{"NineteenOnly", std::vector<int32_t>(19, 1), u"T1498"}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

// The volume page writes its label, count and highlight but no rows, so the options page's rows
// are still there afterwards. A volume of 0.125 is 12.5 percent and is shown as 13.
TEST_F(TitlePages, VolumePageShowsTheRoundedPercentAndKeepsTheOrder)
{
    Switches(1, 0, 0);
    gml::scr_title_menu_options_page(self, self);
    for (const auto& [volume, label] : std::vector<std::pair<double, std::u16string>>{
             {0, u"T1509 0%"}, {0.125, u"T1509 13%"}, {1, u"T1509 100%"}}) {
        Global(gml::kGlobal_music_volume) = volume;
        // Set again in each round, because the page script puts the highlight back to 0.
        gml::Var(self, gml::kSlot_menu_selection) = 1;
        gml::scr_title_menu_volume_page(self, self);
        EXPECT_TRUE(Label(0) == label) << volume;
        EXPECT_EQ(Real(gml::kSlot_item_sprites), 2);
        EXPECT_EQ(Real(gml::kSlot_menu_item_count), 1);
        EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
        EXPECT_EQ(Rows(), (std::vector<int32_t>{0, 1, -1, -1, -1}));
    }
}

TEST_F(TitlePages, TheDisplayScalePageMakesTheAdjusterAndTheOptionsPageRemovesIt)
{
    // Opening the options page with no adjuster present must work as well and must not make one.
    gml::scr_title_menu_options_page(self, self);
    EXPECT_TRUE(InstancesOf(gml::res::obj_display_scale_screen).empty());
    gml::scr_title_menu_display_scale_page(self, self);
    const std::vector<gml::InstanceRecord*> adjusters = InstancesOf(gml::res::obj_display_scale_screen);
    ASSERT_EQ(adjusters.size(), 1u);
    EXPECT_EQ(gml::Var(adjusters[0]->instance, gml::kSlot_x).ToReal(), 0);
    EXPECT_EQ(Real(gml::kSlot_item_sprites), 3);
    EXPECT_EQ(Real(gml::kSlot_menu_item_count), 0);
    gml::scr_title_menu_options_page(self, self);
    // The removal is looked for only after a frame has run.
    Frame();
    EXPECT_TRUE(InstancesOf(gml::res::obj_display_scale_screen).empty());
}

// A confirmed row and the room it leads to; selection is a row, which the script matches against
// rows to find the item.
struct GotoCase {
    const char* name;
    int32_t page;
    std::vector<int32_t> rows;
    int32_t selection;
    int32_t room; // the title room: no change
};

class TitleGoto : public TitlePages, public testing::WithParamInterface<GotoCase> {};

TEST_P(TitleGoto, LeavesForTheConfirmedItemsRoom)
{
    const GotoCase& c = GetParam();
    SetPage(c.page, c.rows, c.selection);
    // Remembered so that a case expecting no change can compare with the room the test began in.
    const int32_t before = gml::room.ToInt();
    gml::scr_title_menu_goto_room(self, self);
    // A room change asked for by a script takes effect only later in the frame, so one has to run
    // before the check.
    Frame();
    EXPECT_EQ(gml::room.ToInt(), c.room == gml::res::rm_13 ? before : c.room);
}

// The item decides the room, not the row: main item 4 on row 3 leads to rm_125, as does options
// item 3 on row 4. With item 4 hidden, row 3 matches nothing and the room stays. Options item 1
// opens a page instead of a room, so it does nothing here.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleGoto,
    testing::Values(GotoCase{"MainRow0Nothing", 0, {0, 1, 2, 3, 4}, 0, gml::res::rm_13},
                    GotoCase{"MainItem1", 0, {0, 1, 2, 3, 4}, 1, gml::res::rm_76},
                    GotoCase{"MainItem2", 0, {0, 1, 2, 3, 4}, 2, gml::res::rm_169},
                    GotoCase{"MainItem4", 0, {0, 1, -1, 2, 3}, 3, gml::res::rm_125},
                    GotoCase{"MainHiddenNeverMatches", 0, {0, 1, -1, 2, -1}, 3, gml::res::rm_13},
                    GotoCase{"OptionsItem0", 1, {0, 1, 2, 3, -1}, 0, gml::res::rm_79},
                    GotoCase{"OptionsItem3", 1, {0, 1, 3, 4, 2}, 4, gml::res::rm_125},
                    GotoCase{"OptionsVolumeNothing", 1, {0, 1, 2, 3, -1}, 1, gml::res::rm_13},
                    GotoCase{"VolumePageNothing", 2, {0}, 0, gml::res::rm_13}),
    [](const testing::TestParamInfo<GotoCase>& info) { return info.param.name; });

} // namespace
