#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/level_scenes/ConversationScreensWorld.h"
#include "tests/support/GoldenLines.h"

namespace conversationscreentest {

// A window 512 pixels high maps the pointer onto 256 rows: y 400 -> 200, 431 -> 215.5, 440 -> 220.
constexpr int32_t kWindowHeight = 512;

class ReplyScreen : public ConversationScreenWorld {
protected:
    void Open(int32_t padMode = 0, int32_t pointerY = 400)
    {
        BuildScreens(padMode);
        FrameHost().SetWindowSize(1280, kWindowHeight);
        m_pointer = {640, pointerY};
        MakeScreen(obj_reply_choice_screen);
    }
    void OpenFully(int32_t padMode = 0, int32_t pointerY = 400)
    {
        Open(padMode, pointerY);
        Frames(20);
    }
    std::string Entry() { return Text(gml::kSlot_dialogue_lines, Int(gml::kSlot_line_index)); }
    bool Shows(const GMLVarHandle& sprite) { return Slot(gml::kSlot_line_count) == sprite; }
};

struct HoverCase {
    const char* name;
    int32_t pointerY;
    double mappedY;
    int32_t selection;
};

class ReplyHover : public ReplyScreen, public testing::WithParamInterface<HoverCase> {};

// The bands are (197.5, 215.5) and (215.5, 233.5) on the 256-row scale, bounds excluded; x is not tested.
TEST_P(ReplyHover, PicksTheReplyUnderThePointer)
{
    Open(0, GetParam().pointerY);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_scene_value_113), GetParam().mappedY);
    EXPECT_EQ(Real(gml::kSlot_scene_value_118), 200) << "x 640 of 1280 on 400 columns";
    EXPECT_EQ(Int(gml::kSlot_menu_selection), GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(Bands, ReplyHover,
                         testing::Values(HoverCase{"FirstReply", 400, 200, 0}, HoverCase{"BetweenTheBands", 431, 215.5, -1},
                                         HoverCase{"SecondReply", 440, 220, 1}, HoverCase{"AboveBoth", 390, 195, -1},
                                         HoverCase{"BelowBoth", 470, 235, -1}),
                         [](const testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

// With the pointer outside both bands a press only starts the cool-down.
TEST_F(ReplyScreen, APressOutsideTheBandsOnlyCoolsDown)
{
    OpenFully(0, 100);
    Press();
    EXPECT_EQ(Real(gml::kSlot_delay_timer), 2);
    EXPECT_EQ(Int(gml::kSlot_lines_filled), 1);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_223), 0);
    EXPECT_TRUE(gml::Var(m_screen, gml::kSlot_dialogue_lines).GetType() == gml::eGMLVarType_Undefined);
}

// Turn 0, reply 0: its exchange (texts 1053 to 1058, speakers 823, 741, 823) replaces the replies after the panel
// has slid out and in; the confirm after its last entry offers turn 1's replies with portrait 374 again.
TEST_F(ReplyScreen, AReplyPlaysItsExchangeThenTheNextTurn)
{
    OpenFully();
    Press();
    ASSERT_EQ(Int(gml::kSlot_lines_filled), 0);
    EXPECT_EQ(Int(gml::kSlot_dialogue_amount_73), 2);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_223), 1);
    Frames(40);
    EXPECT_EQ(Entry(), "x1053");
    EXPECT_TRUE(Shows(gml::spr_823));
    std::vector<std::string> entries = {Entry()};
    for (const GMLVarHandle* speaker : {&gml::spr_741, &gml::spr_823}) {
        Press();
        EXPECT_EQ(Real(gml::kSlot_scene_flag_223), 1) << "the speaker changes";
        Frames(40);
        EXPECT_TRUE(Shows(*speaker));
        entries.push_back(Entry());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"x1053", "x1055", "x1057"}));
    Press();
    EXPECT_EQ(Int(gml::kSlot_lines_filled), 1);
    EXPECT_EQ(Int(gml::kSlot_scene_counter_277), 1);
    EXPECT_EQ(Int(gml::kSlot_line_index), 0);
    Frames(40);
    EXPECT_TRUE(Shows(gml::spr_374));
    EXPECT_EQ(Int(gml::kSlot_menu_selection), 0) << "the pointer still on the first band";
}

// Turn 4's exchange ends in the closing; a confirm after that changes nothing, and the screen finishes.
TEST_F(ReplyScreen, TheLastTurnEndsInTheClosing)
{
    OpenFully(0, 440);
    Slot(gml::kSlot_scene_counter_277) = 4;
    Press();
    ASSERT_EQ(Int(gml::kSlot_lines_filled), 0);
    EXPECT_EQ(Text(gml::kSlot_dialogue_lines, 0), "x1113") << "reply 1126's exchange";
    Frames(3);
    Press();
    EXPECT_EQ(Int(gml::kSlot_line_index), 1);
    Frames(3);
    Press();
    EXPECT_EQ(Real(gml::kSlot_scene_flag_271), 1);
    Frames(3);
    Press();
    EXPECT_EQ(Int(gml::kSlot_scene_counter_277), 4);
    EXPECT_EQ(Int(gml::kSlot_line_index), 1);
    Frames(20);
    EXPECT_FALSE(ScreenLives());
    EXPECT_EQ(InstancesOf(obj_text_popup_182).size(), 1u);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
}

// Pad mode: the first reply is highlighted from the start; up (stick) and down (pad button) each toggle once per
// press; from no highlight the first toggle highlights the second reply; the pad's confirm takes the highlight.
TEST_F(ReplyScreen, PadHighlightAndConfirm)
{
    OpenFully(1);
    EXPECT_EQ(Int(gml::kSlot_menu_selection), 0);
    PadFrame(0, 30000);
    EXPECT_EQ(Int(gml::kSlot_menu_selection), 1);
    PadFrame(0, 30000);
    EXPECT_EQ(Int(gml::kSlot_menu_selection), 1) << "held, it toggles once";
    PadFrame(0, 0);
    PadFrame(kit::PadButtonMask(2));
    EXPECT_EQ(Int(gml::kSlot_menu_selection), 0);
    PadFrame(0);
    Slot(gml::kSlot_menu_selection) = -1;
    PadFrame(0, -30000);
    EXPECT_EQ(Int(gml::kSlot_menu_selection), 1) << "from none to the second";
    PadFrame(0);
    PadFrame(kit::PadButtonMask(11));
    EXPECT_EQ(Text(gml::kSlot_dialogue_lines, 0), "x1059") << "reply 1118's exchange";
    PadFrame(0);
}

// A choice frame in mouse mode with the first reply highlighted: the header "T1639" at (200, 34) in font 2 and
// dark grey, the replies upper-cased in two layers (the highlighted one's upper layer white), then the cursor's
// shadow and its additive sprite.
TEST_F(ReplyScreen, ChoiceFrameDrawsInMouseMode)
{
    OpenFully();
    KIT_EXPECT_GOLDEN(FrameLines(), ConversationGolden("reply_screen_choice_mouse.txt"));
}

// The same frame in pad mode draws no cursor.
TEST_F(ReplyScreen, ChoiceFrameDrawsNoCursorInPadMode)
{
    OpenFully(1);
    KIT_EXPECT_GOLDEN(FrameLines(), ConversationGolden("reply_screen_choice_pad.txt"));
}

} // namespace conversationscreentest
