/*
 * Checks the credits' name tables, then runs the music credits screen frame by frame: the
 * caption's slide, the burst of copies for a name, the timeline, the ways to close and the marker
 * files left at the exit. Many tests write the screen's slots directly to reach a moment without
 * playing up to it, run a frame and then read slots, drawn lines or the store. Building the screen
 * already runs its first step, so later frame counts come on top of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/front_end/credits/CreditsContent.h"
#include "gml/runtime/values/GMLColour.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using namespace creditscreenstest;
using gml::Global;

// The music credits screen with two floor parts.
class MusicCredits : public CreditScreensWorld {
protected:
    void BuildCredits(std::vector<std::pair<std::string, std::string>> files = {})
    {
        // The hook is a member and outlives this call, so it keeps its own copy of the files. It
        // is set before BuildScreen so that the store holds them when the screen is created.
        m_beforeCreate = [this, files] {
            for (const auto& [name, bytes] : files)
                Files().Put(name, bytes);
        };
        BuildScreen(obj_music_credits_screen, 2);
    }
    gml::GMLObjectInstance* Screen() const { return ScreenOf(obj_music_credits_screen); }
    static size_t Count(const std::vector<std::string>& lines, const std::string& prefix)
    {
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    // Runs frames until the screen has left (at most `limit`); the frames run.
    int32_t RunUntilGone(int32_t limit)
    {
        int32_t frames = 0;
        // A result equal to limit can mean that the screen is still there, so pass more than the
        // frames expected.
        while (frames < limit && !InstancesOf(obj_music_credits_screen).empty()) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST(CreditsContent, HoldsTheNamesInTheirForms)
{
    const auto music = gml::MusicCreditNames();
    ASSERT_EQ(music.size(), 9u);
    for (const char16_t* name : music) {
        const std::u16string text(name);
        EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; }))
            << "capitals only";
    }
    EXPECT_EQ(std::u16string(music[8]).rfind(u"& ", 0), 0u) << "the last continues the eighth";
    ASSERT_EQ(gml::CreditEntries().size(), 15u);
    EXPECT_NE(std::u16string(gml::CreditEntries()[0].names).find(u"#& "), std::u16string::npos)
        << "entry 0: two lines, the second beginning with \"& \"";
    for (size_t i = 1; i < 15; ++i)
        EXPECT_EQ(std::u16string(gml::CreditEntries()[i].names).find(u'#'), std::u16string::npos) << "one name";
    std::vector<size_t> counts;
    for (const gml::ThanksPartRow& part : gml::ThanksParts())
        if (!part.names.empty())
            counts.push_back(part.names.size());
    EXPECT_EQ(counts, (std::vector<size_t>{1, 8, 1, 1, 5, 2, 21, 1, 4, 35}))
        << "the studio and its eight, the publisher, one, five, two, twenty-one + one + four, thirty-five";
}

// The captions are texts; entries 6 to 14 share text 1625.
TEST(CreditsContent, EntriesSixToFourteenShareOneCaption)
{
    const auto entries = gml::CreditEntries();
    // These captions run from 1626 to 1631 and the shared 1625 lies just below them, so one offset
    // from the index cannot serve all the entries.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(entries[i].caption, int32_t(1626 + i));
    for (size_t i = 6; i < 15; ++i)
        EXPECT_EQ(entries[i].caption, 1625);
}

TEST_F(MusicCredits, TheCaptionSlidesInThenOutAfterTheLastName)
{
    BuildCredits();
    EXPECT_EQ(Real(Screen(), gml::kSlot_step_x), 300) << "the first step";
    // From 300 in the build's step, 29 frames at 10 each leave 10, and the next frame reaches 0.
    Frames(29);
    EXPECT_EQ(Real(Screen(), gml::kSlot_step_x), 10);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_step_x), 0) << "met after 30 steps";
    // 31 steps have run and 700 more make 731, still short of the 750 at which the lead-in and the
    // nine names of 80 steps end.
    Frames(700);
    EXPECT_EQ(Real(Screen(), gml::kSlot_step_x), 0) << "still while the names show";
    // Index 9 is one past the last name, the stretch in which the caption leaves. It then stands
    // at ten times the loop_index set before the frame: 40 gives 400 and 80 gives 800.
    gml::Var(Screen(), gml::kSlot_line_index) = 9;
    gml::Var(Screen(), gml::kSlot_loop_index) = 40;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_step_x), 400);
    gml::Var(Screen(), gml::kSlot_loop_index) = 80;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_step_x), 800) << "out, and it stays out";
    Frames(5);
    EXPECT_EQ(Real(Screen(), gml::kSlot_step_x), 800);
}

// One moment of a name's burst. The copies grow by one a step up to 20, and from 60 on they are 80
// less the count. The first distance is the count less 20, but not below 0. So 21 gives 20 copies
// from distance 1, and 61 gives 80 - 61 = 19 copies from 61 - 20 = 41.
struct MusicBurstCase {
    int32_t loopIndex; // after the step's count
    int32_t copies;
    int32_t first;
};

class Burst : public MusicCredits, public testing::WithParamInterface<MusicBurstCase> {};

// Every character of the name draws `copies` copies, the first at distance `first`.
TEST_P(Burst, CopiesAndTheirFirstDistance)
{
    const MusicBurstCase& c = GetParam();
    BuildCredits();
    gml::Var(Screen(), gml::kSlot_line_index) = 0;
    // The step raises loop_index before the draw uses it, so one less is set here.
    gml::Var(Screen(), gml::kSlot_loop_index) = c.loopIndex - 1;
    gml::Var(Screen(), gml::kSlot_music_credit_names).Index(0) = u"AB";
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_position_188), c.copies);
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_229), c.first);
    // A negative number of copies stays in the slot as it is but draws nothing, so -10 expects no
    // lines.
    EXPECT_EQ(Count(lines, "text font 0 \"A\""), size_t(std::max(c.copies, 0)));
    EXPECT_EQ(Count(lines, "text font 0 \"B\""), size_t(std::max(c.copies, 0)));
}

INSTANTIATE_TEST_SUITE_P(Trail, Burst,
                         testing::Values(MusicBurstCase{-10, -10, 0}, MusicBurstCase{1, 1, 0}, MusicBurstCase{20, 20, 0},
                                         MusicBurstCase{21, 20, 1}, MusicBurstCase{60, 20, 40}, MusicBurstCase{61, 19, 41},
                                         MusicBurstCase{79, 1, 59}, MusicBurstCase{80, 0, 60}),
                         [](const testing::TestParamInfo<MusicBurstCase>& info) {
                             // Test names take no minus sign, so 100 is added: -10 becomes Step90.
                             return "Step" + std::to_string(info.param.loopIndex + 100);
                         });

TEST_F(MusicCredits, AnEmptyNameDrawsNothingAndStaysCentred)
{
    BuildCredits();
    // At this count a name would draw 20 copies of each character, so the lack of text lines comes
    // from the empty name and not from the timing.
    gml::Var(Screen(), gml::kSlot_loop_index) = 30;
    gml::Var(Screen(), gml::kSlot_music_credit_names).Index(0) = u"";
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Count(lines, "text font 0 "), 0u);
    EXPECT_EQ(Real(Screen(), gml::kSlot_target_x), gml::view_wview.Index(0).ToReal() / 2);
}

// 30 lead-in steps, 80 per name, 80 more while the caption slides out; then the bars grow to 150 and close.
TEST_F(MusicCredits, RunsItsTimelineAndClosesByItself)
{
    BuildCredits();
    // One frame short of 30 + 720 + 80 = 830, so that the change of line_index is caught in its
    // very frame.
    Frames(829);
    EXPECT_EQ(Real(Screen(), gml::kSlot_line_index), 9);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_line_index), 10) << "30 + 9 x 80 + 80 steps";
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 0);
    int32_t frames = 0;
    while (Real(Screen(), gml::kSlot_menu_locked) == 0 && frames < 400) {
        Frame();
        ++frames;
        // The counter may pass 150 in its last step, but by no more than 5 per cent, to 157.5.
        EXPECT_LE(Real(Screen(), gml::kSlot_screen_counter_104), 150 * 1.05);
    }
    EXPECT_GE(Real(Screen(), gml::kSlot_screen_counter_104), 150);
    EXPECT_GT(frames, 90);
    EXPECT_LT(frames, 110);
    // The screen has just locked itself in the loop above, so the 38 frames are counted from the
    // frame after that.
    EXPECT_EQ(RunUntilGone(60), 38) << "36 fading frames, the exit, then room 1";
    EXPECT_TRUE(gml::room == gml::rm_1);
}

// Locked with the fade angle still 0 (Escape before the first draw): the exit runs in that very draw.
TEST_F(MusicCredits, ClosingAtAngleZeroLeavesWithoutAFade)
{
    BuildCredits();
    gml::Var(Screen(), gml::kSlot_pulse_angle) = 0;
    gml::Var(Screen(), gml::kSlot_menu_locked) = 1;
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Count(lines, "pass type QV_BlendSubtractive"), 0u) << "neither wash nor overlay in the leaving draw";
    // The exit leaves its marker in this same draw, one frame before the screen is expected to be
    // gone.
    EXPECT_TRUE(Files().Get("skip").has_value());
    EXPECT_TRUE(gml::room == gml::rm_1) << "room holds room 1; the room changes at the next frame";
    Frame();
    EXPECT_TRUE(InstancesOf(obj_music_credits_screen).empty());
}

TEST_F(MusicCredits, EscapeClosesInEitherMode)
{
    BuildCredits();
    Global(gml::kGlobal_gamepad_mode) = 1;
    SetKey(Platform::Scancode::Escape, true);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 1);
}

struct MusicPadSkipCase {
    const char* name;
    int32_t gamepad;
    std::vector<uint32_t> buttons; // per frame
    std::vector<int32_t> locked;   // menu_locked after each frame, reset to 0 after it
};

// The three buttons share one latch, which opens only in a frame with none of them down: 16, 8192,
// 4096 closes once, and 4096 closes again after a frame of 0.
class MusicPadSkip : public MusicCredits, public testing::WithParamInterface<MusicPadSkipCase> {};

TEST_P(MusicPadSkip, ClosesOncePerPressOfAnyOfTheThreeButtons)
{
    const MusicPadSkipCase& c = GetParam();
    BuildCredits();
    Global(gml::kGlobal_gamepad_mode) = c.gamepad;
    std::vector<int32_t> locked;
    for (uint32_t buttons : c.buttons) {
        m_pad.buttons = buttons;
        Frame();
        locked.push_back(int32_t(Real(Screen(), gml::kSlot_menu_locked)));
        // Put back to 0 so that a 1 after the next frame can only come from a new press.
        gml::Var(Screen(), gml::kSlot_menu_locked) = 0;
    }
    EXPECT_EQ(locked, c.locked);
}

// Start is 16, button 11 (global 600) 4096, button 12 (global 621) 8192.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicPadSkip,
    testing::Values(MusicPadSkipCase{"StartHeld", 1, {16, 16, 16}, {1, 0, 0}},
                    MusicPadSkipCase{"ReleasedAndPressedAgain", 1, {16, 0, 16}, {1, 0, 1}},
                    MusicPadSkipCase{"Button600", 1, {4096}, {1}},
                    MusicPadSkipCase{"Button621", 1, {8192}, {1}},
                    MusicPadSkipCase{"AnotherButtonKeepsTheLatch", 1, {16, 8192, 4096, 0, 4096}, {1, 0, 0, 0, 1}},
                    MusicPadSkipCase{"KeyboardModeReadsNoPad", 0, {16, 4096}, {0, 0}}),
    [](const testing::TestParamInfo<MusicPadSkipCase>& info) { return std::string(info.param.name); });

struct MusicMarkerCase {
    const char* name;
    int32_t gamepad;
    std::vector<std::pair<std::string, std::string>> before;
    std::vector<std::string> after; // the store's names
};

// The exit leaves skip and open_options in the store even if neither was there, and a file it does
// not know, such as other, stays. steamon goes in both modes, while xbox goes in keyboard mode and
// stays in gamepad mode.
class MusicMarkers : public MusicCredits, public testing::WithParamInterface<MusicMarkerCase> {};

TEST_P(MusicMarkers, AreRewrittenAtTheExit)
{
    const MusicMarkerCase& c = GetParam();
    BuildCredits(c.before);
    Global(gml::kGlobal_gamepad_mode) = c.gamepad;
    gml::Var(Screen(), gml::kSlot_menu_locked) = 1;
    RunUntilGone(40);
    EXPECT_EQ(Files().Names(), c.after);
    EXPECT_EQ(Files().Get("open_options").value_or("missing"), "") << "a new empty file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicMarkers,
    testing::Values(
        MusicMarkerCase{"NoneBefore", 0, {}, {"open_options", "skip"}},
        MusicMarkerCase{"AllBeforeInKeyboardMode", 0,
                   {{"xbox", ""}, {"steamon", ""}, {"steamoff", ""}, {"alienware", ""}, {"open_options", "7"},
                    {"other", "x"}},
                   {"open_options", "other", "skip"}},
        MusicMarkerCase{"GamepadModeKeepsXbox", 1, {{"xbox", ""}, {"steamon", ""}}, {"open_options", "skip", "xbox"}}),
    [](const testing::TestParamInfo<MusicMarkerCase>& info) { return std::string(info.param.name); });

// A floor part at y 0 is flat and black; above the horizon it is black too; below it reddens and widens.
TEST_F(MusicCredits, FloorLinesScaleAndRedden)
{
    BuildCredits();
    gml::GMLObjectInstance* first = InstancesOf(obj_title_menu_part)[0]->instance;
    gml::GMLObjectInstance* second = InstancesOf(obj_title_menu_part)[1]->instance;
    gml::Var(first, gml::kSlot_y) = 0;
    gml::Var(second, gml::kSlot_y) = 100;
    Frame();
    // The scales come from y before the step moves it: y 0 gives height 0 and width 1 although y
    // ends at 0.5, and y 100 gives height 1 and width 3.
    EXPECT_EQ(Real(first, gml::kSlot_image_yscale), 0);
    EXPECT_EQ(Real(first, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(gml::Var(first, gml::kSlot_image_blend).ToColour()->ToPacked(), 0) << "black";
    EXPECT_EQ(Real(first, gml::kSlot_y), 0.5);
    EXPECT_EQ(Real(second, gml::kSlot_image_xscale), 3);
    EXPECT_EQ(Real(second, gml::kSlot_image_yscale), 1);
    EXPECT_GT(gml::Var(second, gml::kSlot_image_blend).ToColour()->ToPacked(), 0);
    // 60 below the bottom edge is enough to set off the restart, which lands the part exactly on
    // -30 with no movement added in that frame.
    gml::Var(second, gml::kSlot_y) = kCreditScreenHeight + 60;
    Frame();
    EXPECT_EQ(Real(second, gml::kSlot_y), -30) << "past the bottom it starts over above the horizon";
}

} // namespace
