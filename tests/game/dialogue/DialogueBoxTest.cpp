#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/dialogue/DialogueWorld.h"

namespace {

using namespace dialoguetest;

// The box in whole frames: the step pass runs before the frame's mouse events. Frames are counted from 1 after the
// box is made; a left press in frame k is the button going down in that frame.
class DialogueBox : public DialogueWorld {
protected:
    // A box of `pairs` pairs with that portrait, made between frames.
    GMLObjectInstance* MakeBox(int32_t pairs, int32_t portrait = spr_200)
    {
        Devices().mouse.inside = true;
        InputPass();
        GMLObjectInstance* box = Make(obj_dialogue_box, 40, 24);
        Slot(box, gml::kSlot_portrait_sprite) = portrait == spr_172 ? gml::spr_172 : gml::spr_200;
        if (pairs > 0)
            Slot(box, gml::kSlot_dialogue_amount_73) = pairs - 1;
        m_boxId = Int(box, gml::kSlot_id);
        return box;
    }
    bool BoxExists() const { return !InstancesOf(obj_dialogue_box).empty(); }
    // `count` frames; the left button is down in the frames listed (up in the others), the right from frame
    // rightFrom to rightTo, the pad's confirm while m_confirm is set. The line index after each frame (-1 once the
    // box is gone).
    std::vector<int32_t> Play(int32_t count, std::vector<int32_t> leftDown, int32_t rightFrom = 0, int32_t rightTo = 0)
    {
        std::vector<int32_t> lines;
        for (int32_t frame = 1; frame <= count; ++frame) {
            ++m_frame;
            Devices().mouse.left = std::find(leftDown.begin(), leftDown.end(), m_frame) != leftDown.end();
            Devices().mouse.right = m_frame >= rightFrom && m_frame <= rightTo;
            Frame();
            std::vector<gml::InstanceRecord*> boxes = InstancesOf(obj_dialogue_box);
            lines.push_back(boxes.empty() ? -1 : Int(boxes.front()->instance, gml::kSlot_line_index));
        }
        return lines;
    }
    // The frame in which the box was gone first (0: never).
    static int32_t ClosedAt(const std::vector<int32_t>& lines)
    {
        auto gone = std::find(lines.begin(), lines.end(), -1);
        return gone == lines.end() ? 0 : int32_t(gone - lines.begin()) + 1;
    }
    void PadMode(bool confirmDown)
    {
        gml::Global(gml::kGlobal_gamepad_mode) = 1;
        m_confirm = confirmDown;
        FakeStub("scr_pad_confirm_held", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
            ++m_confirmReads;
            return GMLVarHandle(m_confirm ? 1 : 0);
        });
    }

    int32_t m_frame = 0;
    int32_t m_boxId = 0;
    bool m_confirm = false;
    int32_t m_confirmReads = 0;
};

// No press counts before the box's tenth step (the press that opened it cannot skip a pair); after a counted
// press the next counts ten frames later, not nine.
struct PressCase {
    const char* name;
    std::vector<int32_t> presses;
    int32_t frames;
    int32_t line;
};

class LeftPresses : public DialogueBox, public testing::WithParamInterface<PressCase> {};

TEST_P(LeftPresses, WaitTenFrames)
{
    const PressCase& c = GetParam();
    BuildDialogue(rm_1);
    MakeBox(3);
    EXPECT_EQ(Play(c.frames, c.presses).back(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftPresses,
                         testing::Values(PressCase{"NinthFrameIgnored", {9}, 10, 0},
                                         PressCase{"TenthFrameCounts", {10}, 10, 1},
                                         PressCase{"NineAfterACountedPressIgnored", {10, 19}, 20, 1},
                                         PressCase{"TenAfterACountedPressCounts", {10, 20}, 20, 2}),
                         [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// Three pairs end at the third counted press, in the frame of that press; a one-pair box at its first.
TEST_F(DialogueBox, ThreePairsCloseOnTheThirdPress)
{
    BuildDialogue(rm_1);
    MakeBox(3);
    const std::vector<int32_t> lines = Play(31, {10, 20, 30});
    EXPECT_EQ(lines[9], 1);
    EXPECT_EQ(lines[19], 2);
    EXPECT_EQ(ClosedAt(lines), 30);
}

// A box that no conversation filled (no last index) closes at its first counted press.
TEST_F(DialogueBox, ABoxWithoutAConversationClosesAtTheFirstPress)
{
    BuildDialogue(rm_1);
    GMLObjectInstance* box = Start(GMLVarHandle(0));
    ASSERT_NE(box, nullptr);
    Devices().mouse.inside = true;
    InputPass();
    EXPECT_EQ(ClosedAt(Play(10, {10})), 10);
}

// The right button held counts a step per frame: 30 frames and a release leave the box (and start the count
// over); the 31st held frame closes it.
TEST_F(DialogueBox, HoldingTheRightButtonSkips)
{
    BuildDialogue(rm_1);
    GMLObjectInstance* box = MakeBox(3);
    std::vector<int32_t> lines = Play(31, {}, 1, 30);
    EXPECT_EQ(ClosedAt(lines), 0);
    EXPECT_EQ(Int(box, gml::kSlot_screen_counter_218), 0) << "the release starts the count over";
    lines = Play(31, {}, 32, 62);
    EXPECT_EQ(ClosedAt(lines), 31) << "closed in the 31st held frame";
}

// Closing with portrait 172 clears the talk indicator of every obj_npc_66 (a child's too), by a press or by the
// skip; another portrait leaves them.
struct IndicatorCase {
    const char* name;
    int32_t portrait;
    bool skip;
    int32_t indicator;
};

class Indicators : public DialogueBox, public testing::WithParamInterface<IndicatorCase> {};

TEST_P(Indicators, ClosingClearsThePeoplesIndicators)
{
    const IndicatorCase& c = GetParam();
    BuildDialogue(rm_1);
    std::vector<GMLObjectInstance*> people = {Make(obj_npc_66), Make(obj_npc_66), Make(kNpcChild)};
    for (GMLObjectInstance* person : people)
        Slot(person, gml::kSlot_show_talk_indicator) = 1;
    MakeBox(1, c.portrait);
    const std::vector<int32_t> lines = c.skip ? Play(31, {}, 1, 31) : Play(10, {10});
    ASSERT_NE(ClosedAt(lines), 0);
    for (GMLObjectInstance* person : people)
        EXPECT_EQ(Int(person, gml::kSlot_show_talk_indicator), c.indicator);
}

INSTANTIATE_TEST_SUITE_P(Cases, Indicators,
                         testing::Values(IndicatorCase{"PeoplesPortraitByPress", spr_172, false, 0},
                                         IndicatorCase{"PeoplesPortraitBySkip", spr_172, true, 0},
                                         IndicatorCase{"OtherPortraitByPress", spr_200, false, 1},
                                         IndicatorCase{"OtherPortraitBySkip", spr_200, true, 1}),
                         [](const testing::TestParamInfo<IndicatorCase>& info) { return std::string(info.param.name); });

// A counted press and the skip's close in the same frame destroy the box once.
TEST_F(DialogueBox, TwoClosesInOneFrameDestroyOnce)
{
    BuildDialogue(rm_1);
    On(obj_dialogue_box, gml::eGMLEvent_Destroy, 0);
    MakeBox(1);
    const std::vector<int32_t> lines = Play(31, {31}, 1, 31);
    EXPECT_EQ(ClosedAt(lines), 31);
    const std::vector<std::string> calls = CallLines();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& line) { return line.rfind("destroy", 0) == 0; }),
              1);
}

// The portrait runs at 0.15 a step from its frame; a frozen conversation (room 42 key 0: frame 1) stays on it.
TEST_F(DialogueBox, TheFrozenPortraitKeepsItsFrame)
{
    BuildDialogue(rm_42);
    GMLObjectInstance* frozen = Start(GMLVarHandle(0));
    GMLObjectInstance* running = MakeBox(3);
    Play(20, {});
    EXPECT_EQ(Real(frozen, gml::kSlot_line_count), 1.0);
    EXPECT_NEAR(Real(running, gml::kSlot_line_count), 20 * 0.15, 1e-9);
}

// In pad mode the box latches at its creation: a confirm held since before it never advances, and it closes in
// the 31st held step. A release and a fresh press advance at once (no delay); the mouse does nothing.
TEST_F(DialogueBox, PadConfirmHeldFromTheStartSkipsWithoutAdvancing)
{
    BuildDialogue(rm_1);
    PadMode(true);
    GMLObjectInstance* box = MakeBox(3);
    EXPECT_EQ(Int(box, gml::kSlot_input_latch_a), 1);
    const std::vector<int32_t> lines = Play(31, {});
    EXPECT_EQ(*std::max_element(lines.begin(), lines.end()), 0) << "never advanced";
    EXPECT_EQ(ClosedAt(lines), 31);
}

TEST_F(DialogueBox, PadPressesAdvanceAndTheMouseIsIgnored)
{
    BuildDialogue(rm_1);
    PadMode(false);
    MakeBox(3);
    std::vector<int32_t> lines = Play(2, {1});
    EXPECT_EQ(lines.back(), 0) << "the left button in pad mode";
    gml::Global(gml::kGlobal_gamepad_mode) = 1; // the press left pad mode; the test puts it back
    m_confirm = true;
    lines = Play(1, {});
    EXPECT_EQ(lines.back(), 1) << "the first step the confirm is down after one it was up";
    lines = Play(3, {});
    EXPECT_EQ(lines.back(), 1) << "held, it only counts";
    m_confirm = false;
    Play(1, {});
    m_confirm = true;
    lines = Play(1, {});
    EXPECT_EQ(lines.back(), 2) << "the delay is not consulted";
}

// In mouse mode the pad's path is not read at all.
TEST_F(DialogueBox, ThePadIsIgnoredInMouseMode)
{
    BuildDialogue(rm_1);
    PadMode(true);
    gml::Global(gml::kGlobal_gamepad_mode) = 0;
    MakeBox(3);
    const std::vector<int32_t> lines = Play(40, {});
    EXPECT_EQ(ClosedAt(lines), 0);
    EXPECT_EQ(m_confirmReads, 0);
}

} // namespace
