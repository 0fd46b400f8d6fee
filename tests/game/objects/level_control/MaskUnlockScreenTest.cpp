#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/objects/level_control/MaskUnlockScreen.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "tests/game/objects/front_end/ResultsWorld.h"

namespace {

using namespace resultstest;
using gml::Global;

std::vector<std::string> s_messages;

// The mask room after a level: grade, level room and the masks picked up are the case's; show_message is recorded.
class MaskUnlock : public ScreenWorld {
protected:
    void BuildMasks(int32_t grade, const gml::GMLVarHandle& levelRoom, std::vector<int32_t> picked,
                    std::function<void()> more = {})
    {
        m_beforeCreate = [grade, &levelRoom, picked, more] {
            Global(gml::kGlobal_scene_value_367) = grade;
            Global(gml::kGlobal_level_room) = levelRoom;
            for (size_t k = 0; k < picked.size(); ++k)
                Global(gml::kGlobal_hud_array_607).Index(int32_t(k)) = picked[k];
            Global(gml::kGlobal_hud_counter_587) = int32_t(picked.size());
            Global(gml::kGlobal_screen_timer_227) = 0;
            if (more)
                more();
        };
        BuildScreen(rm_67);
        m_previousShow = gml::ExtensionHooks().showMessage;
        s_messages.clear();
        gml::ExtensionHooks().showMessage = [](const std::u16string& text) {
            s_messages.push_back(std::string(text.begin(), text.end()));
        };
    }
    void TearDown() override
    {
        gml::ExtensionHooks().showMessage = m_previousShow;
        ScreenWorld::TearDown();
    }
    gml::GMLObjectInstance* Screen163() const { return ScreenOf(obj_mask_unlock_screen); }
    // A left click in the next frame (pressed, then released).
    // (Any press of the mouse leaves pad mode.)
    void Click()
    {
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        InputPass();
        Frame();
        Devices().mouse.left = false;
        InputPass();
    }
    static double OnShow() { return Global(gml::kGlobal_menu_amount_146).ToReal(); }
    static double Unlocked(int32_t mask) { return Global(gml::kGlobal_masks_unlocked).Index(mask).ToReal(); }
    void (*m_previousShow)(const std::u16string&) = nullptr;
};

TEST(MaskUnlockTables, SeventeenLevelRoomsGiveMasksOneToSeventeen)
{
    const auto rows = gml::LevelMaskRows();
    ASSERT_EQ(rows.size(), 17u);
    std::set<int32_t> masks;
    std::set<const gml::GMLVarHandle*> rooms;
    for (const gml::LevelMaskRow& row : rows) {
        masks.insert(row.mask);
        rooms.insert(row.room);
    }
    EXPECT_EQ(masks.size(), 17u);
    EXPECT_EQ(*masks.begin(), 1);
    EXPECT_EQ(*masks.rbegin(), 17);
    EXPECT_EQ(rooms.size(), 17u);
}

struct FirstCase {
    const char* name;
    int32_t grade;
    bool levelMaskUnlocked;
    double shown;
    double counter;
};

class FirstMask : public MaskUnlock, public testing::WithParamInterface<FirstCase> {};

// The level's own mask (room 37: mask 5) with grade 7 or better while it is locked, else the first picked-up mask.
TEST_P(FirstMask, IsTheLevelsOwnWhenEarnedElseTheFirstPickedUp)
{
    const FirstCase& c = GetParam();
    BuildMasks(c.grade, gml::rm_37, {20, 21},
               [&c] { Global(gml::kGlobal_masks_unlocked).Index(5) = c.levelMaskUnlocked ? 1 : 0; });
    EXPECT_EQ(OnShow(), c.shown);
    EXPECT_EQ(Real(Screen163(), gml::kSlot_menu_counter_146), c.counter);
    EXPECT_EQ(Real(Screen163(), gml::kSlot_mode), 0);
    EXPECT_EQ(Real(Screen163(), gml::kSlot_menu_value_211), 180);
    EXPECT_EQ(Element(Screen163(), gml::kSlot_menu_array_144, 26), 0) << "a text, not a number";
    EXPECT_EQ(Narrow(gml::string(gml::Var(Screen163(), gml::kSlot_menu_array_144).Index(26))), "MASK 26");
    EXPECT_EQ(Narrow(gml::string(gml::Var(Screen163(), gml::kSlot_menu_array_144).Index(3))), "MASK 3");
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstMask,
                         testing::Values(FirstCase{"Grade7LockedShowsTheLevelsMask", 7, false, 5, 0},
                                         FirstCase{"Grade6ShowsThePickedUp", 6, false, 20, 1},
                                         FirstCase{"AlreadyUnlockedShowsThePickedUp", 12, true, 20, 1}),
                         [](const testing::TestParamInfo<FirstCase>& info) { return std::string(info.param.name); });

// A click in mode 0 unlocks the mask at once and starts the reveal; clicks during the reveal do nothing; after 36
// draws a click shows the next picked-up mask behind a flash (no reveal again), marked unlocked with its message in
// the next draw; the click after the last runs the zoo-keeper check and locks the screen.
TEST_F(MaskUnlock, TheMouseWalksThroughTheMasks)
{
    BuildMasks(8, gml::rm_37, {20});
    gml::GMLObjectInstance* screen = Screen163();
    Click();
    EXPECT_EQ(Real(screen, gml::kSlot_mode), 1);
    EXPECT_EQ(Unlocked(5), 1) << "at once";
    Frames(10);
    Click();
    EXPECT_EQ(OnShow(), 5) << "a click during the reveal does nothing";
    Frames(24);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_value_211), 0) << "36 draws of 5";
    EXPECT_TRUE(s_messages.empty()) << "the mouse unlocked it already";
    Click(); // its frame draws once after the click
    EXPECT_EQ(OnShow(), 20);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_counter_146), 1);
    EXPECT_EQ(Unlocked(20), 1);
    EXPECT_EQ(s_messages, (std::vector<std::string>{"You unlocked NAME 20!"}));
    EXPECT_NEAR(Real(screen, gml::kSlot_scene_flag_258), 0.9, 1e-12) << "the flash, set to 1, after one draw";
    Frame();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_value_211), 0) << "no second reveal";
    EXPECT_EQ(s_messages.size(), 1u);
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_check_achievement_zoo_keeper"), 0);
    Click();
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_check_achievement_zoo_keeper"), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
}

// In pad mode the confirm button's press goes to the announcement script once (not the mouse); the reveal takes 36
// draws, then one message and the flag.
TEST_F(MaskUnlock, ThePadConfirmsThroughItsScript)
{
    BuildMasks(8, gml::rm_37, {}, [] { Global(gml::kGlobal_gamepad_mode) = 1; });
    FakeStub("scr_show_next_unlocked_mask", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
        m_calls.push_back("scr_show_next_unlocked_mask");
        gml::Var(self, gml::kSlot_mode) = 1;
        return gml::GMLVarHandle();
    });
    gml::GMLObjectInstance* screen = Screen163();
    gml::obj_mask_unlock_screen_global_left_press(screen, screen);
    EXPECT_EQ(Real(screen, gml::kSlot_mode), 0) << "the mouse does nothing in pad mode";
    m_pad.buttons = kit::PadButtonMask(5);
    Frames(3); // the press is taken in the first one's step, after its draw

    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_show_next_unlocked_mask"), 1) << "once per press";
    EXPECT_EQ(Unlocked(5), 0);
    Frames(34);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_value_211), 0);
    EXPECT_TRUE(s_messages.empty());
    Frame();
    EXPECT_EQ(s_messages, (std::vector<std::string>{"You unlocked NAME 5!"}));
    EXPECT_EQ(Unlocked(5), 1);
    Frames(3);
    EXPECT_EQ(s_messages.size(), 1u) << "only while it was locked";
}

struct LeaveCase {
    const char* name;
    int32_t waiting;  // global.screen_timer_227
    const gml::GMLVarHandle* levelRoom;
    std::u16string track;  // what the next-room script puts into music_file (empty: nothing)
    const gml::GMLVarHandle* room;  // null: a restart
    std::vector<std::string> calls;
    std::vector<std::string> sounds;  // of the leaving draw
};

class Leaving : public MaskUnlock, public testing::WithParamInterface<LeaveCase> {};

// Locked: 18 fade draws, then the mask and the level's progress are recorded and the screen leaves.
TEST_P(Leaving, RecordsTheLevelThenLeaves)
{
    const LeaveCase& c = GetParam();
    m_levelNumber = 4;
    m_nextTrack = c.track;
    BuildMasks(8, *c.levelRoom, {}, [&c] { Global(gml::kGlobal_screen_timer_227) = c.waiting; });
    gml::GMLObjectInstance* screen = Screen163();
    gml::Var(screen, gml::kSlot_menu_locked) = 1;
    m_calls.clear();
    SoundLog().Take();
    Frames(18);
    EXPECT_EQ(Real(screen, gml::kSlot_slide_progress), 0);
    const std::vector<std::string> fading = SoundLog().Take();
    EXPECT_EQ(fading.size(), c.waiting > 0 ? 0u : 18u) << "the gain follows the fade unless unlocks wait";
    m_calls.clear();
    DrawPass();
    std::vector<std::string> calls;
    for (const std::string& call : m_calls)
        if (call != "scr_steam_update")
            calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(SoundLog().Take(), c.sounds);
    EXPECT_EQ(Unlocked(int32_t(OnShow())), 1) << "the mask on show (the level's own; 0 for rooms 139 and 140)";
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(4).ToReal(), 1);
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToReal(), 0);
    EXPECT_EQ(gml::restart_requested.ToBool(), c.room == nullptr);
    if (c.room) {
        Frame(); // the room changes at the next frame's start
        EXPECT_TRUE(gml::room == *c.room);
    } else {
        gml::restart_requested = 0; // the test's world does not restart
        EXPECT_FALSE(ChangeRoomPass()) << "no room change requested";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Leaving,
    testing::Values(LeaveCase{"UnlocksWaitingGoToRoom159", 2, &gml::rm_37, u"", &gml::rm_159, {"scr_level_number"}, {}},
                    LeaveCase{"TheLastLevelsSaveAndRestart",
                              0,
                              &gml::rm_139,
                              u"",
                              nullptr,
                              {"scr_level_number", "scr_reset_level_stats", "scr_write_save_data"},
                              {}},
                    LeaveCase{"Room140Too",
                              0,
                              &gml::rm_140,
                              u"",
                              nullptr,
                              {"scr_level_number", "scr_reset_level_stats", "scr_write_save_data"},
                              {}},
                    LeaveCase{"OtherLevelsGoToTheNextRoomWithItsMusic",
                              0,
                              &gml::rm_37,
                              u"",
                              &gml::rm_30,
                              {"scr_level_number", "scr_reset_level_stats", "scr_next_room_after_level",
                               "scr_write_save_data"},
                              {"music stop", "music gain 0", "music gain 1", "music Music/Olvane.ogg"}},
                    LeaveCase{"AChapterEndsTrack",
                              0,
                              &gml::rm_37,
                              u"\\Finale.mp3",
                              &gml::rm_30,
                              {"scr_level_number", "scr_reset_level_stats", "scr_next_room_after_level",
                               "scr_write_save_data"},
                              {"music stop", "music gain 0", "music gain 1", "music Music/Finale.ogg"}}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

} // namespace
