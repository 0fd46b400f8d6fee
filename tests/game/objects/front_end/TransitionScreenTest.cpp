#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/objects/front_end/FrontEndWorld.h"

namespace {

using namespace frontendtest;
using gml::Global;

// The transition screen on the kit with two chapter titles and a destination (room 12 unless a case sets another).
class TransitionScreen : public FrontEndWorld {
protected:
    gml::GMLObjectInstance* Start(const std::u16string& first, const std::u16string& second,
                                  const gml::GMLVarHandle& next = gml::rm_12)
    {
        BuildWorld();
        Global(gml::kGlobal_chapter_titles).Index(0) = first;
        Global(gml::kGlobal_chapter_titles).Index(1) = second;
        Global(gml::kGlobal_next_room) = next;
        return Place(obj_transition_screen);
    }
    static bool Clicked(const std::vector<std::string>& sounds)
    {
        for (const std::string& line : sounds)
            if (line.rfind("sound play ", 0) == 0 && line.find("snd_click") != std::string::npos)
                return true;
        return false;
    }
    static std::vector<std::string> Music(const std::vector<std::string>& sounds)
    {
        std::vector<std::string> music;
        for (const std::string& line : sounds)
            if (line.rfind("music ", 0) == 0)
                music.push_back(line);
        return music;
    }
    // Characters of the chapter font drawn in the frame (each has four outline copies, a body and its glow copies).
    static size_t ChapterTexts(const std::vector<std::string>& lines) { return Count(lines, "text font 3 "); }
};

// After the 18 draws of the fade-in the position gains 0.1 a frame: reveals on the typing frames 11, 21, 30, 40, 50
// and 61 (doubles), clicks for A, B, C and D but not for the space (30) nor past the end (61).
TEST_F(TransitionScreen, TypesOneCharacterEveryTenFramesWithAClick)
{
    gml::GMLObjectInstance* screen = Start(u"AB CD", u"EF");
    Frames(17);
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 170);
    Frame();
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 180) << "the fade-in takes 18 draws";
    EXPECT_EQ(Real(screen, gml::kSlot_screen_text_123), -1) << "no typing during the fade-in";

    std::vector<int32_t> reveals, clicks;
    for (int32_t typing = 1; typing <= 70; ++typing) {
        const double before = Real(screen, gml::kSlot_screen_text_123);
        const std::vector<std::string> sounds = FrameSounds();
        if (std::floor(Real(screen, gml::kSlot_screen_text_123)) > std::floor(before))
            reveals.push_back(typing);
        if (Clicked(sounds))
            clicks.push_back(typing);
    }
    EXPECT_EQ(reveals, (std::vector<int32_t>{11, 21, 30, 40, 50, 61}));
    EXPECT_EQ(clicks, (std::vector<int32_t>{11, 21, 40, 50}));
}

// The last reveal (typing frame 61) lights a glow that is gone 40 draws later; then the title dims over 20 frames
// and the second title starts, its first character shown at once with its glow but without a click.
TEST_F(TransitionScreen, GlowsFadeTheTitleDimsThenTheSecondTitle)
{
    gml::GMLObjectInstance* screen = Start(u"AB CD", u"EF");
    Frames(18 + 60);
    Frame(); // typing frame 61
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 5), 9.75);
    Frames(38);
    EXPECT_EQ(Real(screen, gml::kSlot_speed_factor), 1) << "typing frame 99: a glow is left";
    Frame();
    EXPECT_EQ(Real(screen, gml::kSlot_saved_solid), 0);
    EXPECT_EQ(Real(screen, gml::kSlot_speed_factor), 0.95) << "typing frame 100: the dimming starts";
    Frames(19);
    EXPECT_LE(Real(screen, gml::kSlot_speed_factor), 0) << "20 steps of 0.05";
    EXPECT_EQ(Real(screen, gml::kSlot_line_index), 0);
    Frame();
    EXPECT_EQ(Real(screen, gml::kSlot_line_index), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_speed_factor), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_screen_text_123), 0);
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 0), 10);

    const std::vector<std::string> sounds = FrameSounds();
    EXPECT_FALSE(Clicked(sounds)) << "the second title's first character is silent";
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 0), 9.75) << "shown with its glow in the first frame";
}

// An empty second title has nothing to type: only its 20 frames of dimming, then the screen leaves.
TEST_F(TransitionScreen, AnEmptyTitleOnlyDims)
{
    gml::GMLObjectInstance* screen = Start(u"A", u"");
    int32_t frames = 0;
    while (Real(screen, gml::kSlot_line_index) < 1 && frames++ < 400)
        Frame();
    ASSERT_EQ(Real(screen, gml::kSlot_line_index), 1);
    for (int32_t frame = 1; frame <= 20; ++frame) {
        const std::vector<std::string> lines = FrameLines();
        EXPECT_EQ(ChapterTexts(lines), 0u);
        EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0);
    }
    Frame();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
}

// A title of 17 characters grows the glow array past its 15 entries as its characters are revealed.
TEST_F(TransitionScreen, ALongTitleGrowsTheGlowArray)
{
    gml::GMLObjectInstance* screen = Start(u"ABCDEFGHIJKLMNOPQ", u"R");
    Frames(18);
    double lastGlow = 0;
    for (int32_t typing = 1; typing <= 200; ++typing) {
        Frame();
        lastGlow = std::max(lastGlow, Element(screen, gml::kSlot_slide_progress, 16));
    }
    EXPECT_EQ(lastGlow, 9.75) << "the 17th character's glow, lit and drawn once";
}

// The thirty particles keep inside the band between 64 px from the top and from the bottom.
TEST_F(TransitionScreen, ParticlesStayInTheBand)
{
    Start(u"AB", u"CD");
    for (int32_t frame = 1; frame <= 150; ++frame) { // the screen is still there
        Frame();
        for (int32_t i = 0; i < 30; ++i) {
            const double x = Global(gml::kGlobal_temp_x).Index(i).ToReal();
            const double y = Global(gml::kGlobal_temp_y).Index(i).ToReal();
            ASSERT_TRUE(x >= 0 && x <= ViewWidth()) << "particle " << i << " x " << x << " frame " << frame;
            ASSERT_TRUE(y >= 64 && y <= kScreensViewHeight - 64) << "particle " << i << " y " << y << " frame " << frame;
        }
    }
}

// At the end of the fade-out: the destination's track, then the room.
struct TransitionLeaveCase {
    const char* name;
    const gml::GMLVarHandle* next;
    std::vector<std::string> music;
};

class TransitionLeaving : public TransitionScreen, public testing::WithParamInterface<TransitionLeaveCase> {};

TEST_P(TransitionLeaving, StartsTheTrackOfTheDestination)
{
    const TransitionLeaveCase& c = GetParam();
    gml::GMLObjectInstance* screen = Start(u"A", u"B", *c.next);
    int32_t frames = 0;
    while (Real(screen, gml::kSlot_menu_locked) < 1 && frames++ < 400)
        Frame();
    ASSERT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 175) << "the frame that locks draws the first fade-out wash";
    for (int32_t frame = 2; frame <= 36; ++frame)
        EXPECT_TRUE(Music(FrameSounds()).empty()) << "fade-out draw " << frame;
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 0);
    EXPECT_EQ(Music(FrameSounds()), c.music);
    Frame();
    EXPECT_TRUE(InRoom(*c.next));
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, TransitionLeaving,
    testing::Values(TransitionLeaveCase{"Room111", &gml::rm_111, {"music gain 1", "music Music/DreskelIntro.ogg"}},
                    TransitionLeaveCase{"Room151", &gml::rm_151, {}},
                    TransitionLeaveCase{"AnyOther", &gml::rm_12, {"music gain 1", "music Music/Ombrelin.ogg"}}),
    [](const testing::TestParamInfo<TransitionLeaveCase>& info) { return std::string(info.param.name); });

} // namespace
