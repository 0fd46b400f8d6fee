#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "game/objects/front_end/cutscenes/CaptionScreens.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "platform/Input.h"
#include "tests/game/objects/front_end/FrontEndWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace frontendtest;
using gml::Global;

// The caption screens on the kit. The level: title and subtitle set before the screen starts, the chapter's room
// 30, the level number 4 (so the create marks level_progress[3]).
class CaptionScreen : public FrontEndWorld {
protected:
    void BuildLevel(const std::u16string& title)
    {
        BuildWorld();
        Global(gml::kGlobal_level_name) = title;
        Global(gml::kGlobal_level_subtitle) = u"PART ONE";
        Global(gml::kGlobal_chapter_room) = gml::rm_30;
        Global(gml::kGlobal_level_progress).Index(3) = 0;
        gml::music_play_file(gml::GMLVarHandle(u"\\Intro.mp3"));
    }
    // The texts drawn in the title font, in order.
    static std::vector<std::string> TitleTexts(const std::vector<std::string>& lines)
    {
        std::vector<std::string> texts;
        for (const std::string& line : lines)
            if (line.rfind("text font 2 ", 0) == 0) // fonts by slot in the order added: fnt_6 is the third
                texts.push_back(line.substr(12, line.find('"', 13) - 11));
        return texts;
    }
    static std::string Golden(const char* name) { return std::string(TITLE_GOLDEN_DIR) + "/" + name; }
};

// ---- Create ----

struct CaptionCreateCase {
    const char* name;
    int32_t object;
    int32_t captions;   // the candidates, from firstCaption
    int32_t firstCaption;
    bool marksProgress; // level_progress[level - 1] := 1 and the save
    bool room92;        // global.chapter_room := room 92
};

class CaptionCreate : public CaptionScreen, public testing::WithParamInterface<CaptionCreateCase> {};

TEST_P(CaptionCreate, SettlesTheScreen)
{
    const CaptionCreateCase& c = GetParam();
    BuildLevel(u"ABCDE");
    // Five parts (their x, then their size), five bottom frames, the caption: all at the top of the range.
    gml::GMLObjectInstance* screen = Place(c.object, std::vector<int32_t>(16, 32767));
    ASSERT_NE(screen, nullptr);

    EXPECT_EQ(Narrow(gml::string(Global(gml::kGlobal_remembered_music))), "\\Intro.mp3");
    const std::vector<std::string> expectedCalls =
        c.marksProgress ? std::vector<std::string>{"scr_reset_surfaces", "scr_level_number", "scr_write_save_data"}
                        : std::vector<std::string>{"scr_reset_surfaces"};
    EXPECT_EQ(m_calls, expectedCalls);
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(3).ToReal(), c.marksProgress ? 1 : 0);
    EXPECT_TRUE(Global(gml::kGlobal_chapter_room) == (c.room92 ? gml::rm_92 : gml::rm_30));
    EXPECT_TRUE(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()));

    EXPECT_EQ(gml::AlarmOf(gml::Var(screen, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown(), 300);
    EXPECT_EQ(Real(screen, gml::kSlot_sweep_x), -192);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, i), 1);
        EXPECT_EQ(Element(screen, gml::kSlot_mode, i), 0);
        EXPECT_EQ(Element(screen, gml::kSlot_ticker_x, i), ViewWidth() / 4 * i) << "a quarter view apart";
        EXPECT_EQ(Element(screen, gml::kSlot_ticker_frame, i), 5);
    }
    EXPECT_EQ(Real(screen, gml::kSlot_facing), 90);
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 0);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0);
    EXPECT_EQ(InstancesOf(obj_screen_part_97).size(), 5u);
    EXPECT_EQ(Real(screen, gml::kSlot_caption_choice), c.captions - 1) << "floor(random(n)) stays below n";
    EXPECT_EQ(Narrow(gml::string(gml::Var(screen, gml::kSlot_caption_texts).Index(0))),
              "CAPTION " + std::to_string(c.firstCaption));
    EXPECT_EQ(Narrow(gml::string(gml::Var(screen, gml::kSlot_caption_texts).Index(c.captions - 1))),
              "CAPTION " + std::to_string(c.firstCaption + c.captions - 1));
    EXPECT_EQ(Real(screen, gml::kSlot_x), ViewWidth() / 2);
    EXPECT_EQ(Real(screen, gml::kSlot_y), kScreensViewHeight / 2);
}

INSTANTIATE_TEST_SUITE_P(Objects, CaptionCreate,
                         testing::Values(CaptionCreateCase{"Screen96", obj_caption_screen_96, 14, 1333, true, false},
                                         CaptionCreateCase{"Screen730", obj_caption_screen_730, 11, 1347, true, false},
                                         CaptionCreateCase{"Screen411", obj_caption_screen_411, 11, 1358, false, true}),
                         [](const testing::TestParamInfo<CaptionCreateCase>& info) { return std::string(info.param.name); });

// ---- Step: the title layer ----

// The title "ABC" (24 px) centred at x = w / 2 = 273: its letters' left edges at 261, 269 and 277. The sweep starts
// at -192 and moves 3 px before each step's letters, so in step n it is at -192 + 3 n.
struct CaptionRevealCase {
    const char* name;
    int32_t letter;
    int32_t firstStep; // the first step in which the letter is revealed
};

class CaptionReveal : public CaptionScreen, public testing::WithParamInterface<CaptionRevealCase> {};

TEST_P(CaptionReveal, ALetterAppearsWithinReachOfTheSweepAndStays)
{
    const CaptionRevealCase& c = GetParam();
    BuildLevel(u"ABC");
    gml::GMLObjectInstance* screen = Place(obj_caption_screen_96);
    Frames(c.firstStep - 1);
    EXPECT_EQ(Element(screen, gml::kSlot_mode, c.letter), 0) << "still hidden in step " << c.firstStep - 1;
    Frame();
    EXPECT_EQ(Element(screen, gml::kSlot_mode, c.letter), 1) << "revealed in step " << c.firstStep;
    Frames(200);
    EXPECT_EQ(Element(screen, gml::kSlot_mode, c.letter), 1) << "and it stays";
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CaptionReveal,
    testing::Values(
        // Step 103: the sweep at 117, 144 px before A: round(15 - 14.4) = 1.
        CaptionRevealCase{"FirstAt144Px", 0, 103},
        // Step 108 puts the sweep 145 px before C: 145 x 0.1 is 14.5 in doubles too, and round(0.5) = 1.
        CaptionRevealCase{"At145Px", 2, 108}),
    [](const testing::TestParamInfo<CaptionRevealCase>& info) { return std::string(info.param.name); });

// In step 151 the sweep stands at A's left edge (261): 15 copies of A, 1 px apart straight up from the letter; B
// (8 px away) has 14; once the sweep is past, A settles 0.025 a step for 40 steps and stops just above 1.
TEST_F(CaptionScreen, TheTrailAtTheSweepAndTheSettlingBehindIt)
{
    BuildLevel(u"ABC");
    gml::GMLObjectInstance* screen = Place(obj_caption_screen_96);
    Frames(150);
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Real(screen, gml::kSlot_sweep_x), 261);
    const std::vector<std::string> texts = TitleTexts(lines);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "\"A\""), 15);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "\"B\""), 14);
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 0), 0) << "held at 0 while the sweep is near";

    // The sweep leaves A's reach in step 200 (147 px past it).
    Frames(48);
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 0), 0) << "step 199: still near";
    Frame();
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 0), 0.025);
    Frames(38);
    EXPECT_LT(Element(screen, gml::kSlot_slide_progress, 0), 1) << "39 steps";
    Frame();
    const double settled = Element(screen, gml::kSlot_slide_progress, 0);
    EXPECT_GT(settled, 1) << "40 steps of 0.025 in doubles";
    EXPECT_LT(settled, 1.0 + 1e-12);
    Frames(5);
    EXPECT_EQ(Element(screen, gml::kSlot_slide_progress, 0), settled) << "it stops";
}

// Before the sweep reaches the title nothing of it is drawn, yet every letter advances target_x; an empty title
// draws no letter and leaves target_x at 0, the subtitle drawn either way.
TEST_F(CaptionScreen, HiddenLettersKeepTheLayoutAndAnEmptyTitleDrawsNone)
{
    BuildLevel(u"ABC");
    gml::GMLObjectInstance* screen = Place(obj_caption_screen_96);
    std::vector<std::string> lines = FrameLines();
    EXPECT_TRUE(TitleTexts(lines).empty());
    EXPECT_EQ(Real(screen, gml::kSlot_target_x), -12 + 3 * kLetterWidth);
    EXPECT_EQ(Real(screen, gml::kSlot_loop_index), 3);

    Global(gml::kGlobal_level_name) = u"";
    Frames(100);
    lines = FrameLines();
    EXPECT_TRUE(TitleTexts(lines).empty());
    EXPECT_EQ(Real(screen, gml::kSlot_target_x), 0);
    EXPECT_EQ(Count(lines, "text font 4 \"PART ONE\""), 2u) << "the subtitle's two copies (font 49)";
}

struct CaptionSurfaceCase {
    const char* name;
    int32_t object;
    bool remade;
};

class CaptionLostSurface : public CaptionScreen, public testing::WithParamInterface<CaptionSurfaceCase> {};

TEST_P(CaptionLostSurface, IsRemadeBy96And730Only)
{
    const CaptionSurfaceCase& c = GetParam();
    BuildLevel(u"ABC");
    Place(c.object);
    gml::surface_free(Global(gml::kGlobal_view_surface).ToSurface());
    Frame();
    EXPECT_EQ(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()), c.remade);
}

INSTANTIATE_TEST_SUITE_P(Objects, CaptionLostSurface,
                         testing::Values(CaptionSurfaceCase{"Screen96", obj_caption_screen_96, true},
                                         CaptionSurfaceCase{"Screen730", obj_caption_screen_730, true},
                                         CaptionSurfaceCase{"Screen411", obj_caption_screen_411, false}),
                         [](const testing::TestParamInfo<CaptionSurfaceCase>& info) { return std::string(info.param.name); });

// ---- Draw ----

// The wash rectangle reaches 10 px past the view on every side.
bool HasCaptionWash(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (line.rfind("  vertex -10 10 ", 0) == 0)
            return true;
    return false;
}

// 18 fade-in draws; alarm 0 fires in frame 300; 36 fade-out draws; the 37th requests global.chapter_room, without
// an overlay, and the room changes with the next frame. Enter changes nothing on the way.
TEST_F(CaptionScreen, FadesInRunsItsTimeFadesOutAndLeaves)
{
    BuildLevel(u"ABC");
    gml::GMLObjectInstance* screen = Place(obj_caption_screen_96);
    for (int32_t frame = 1; frame <= 18; ++frame) {
        const std::vector<std::string> lines = FrameLines();
        EXPECT_TRUE(HasCaptionWash(lines)) << "fade-in draw " << frame;
        EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 10 * frame);
    }
    EXPECT_FALSE(HasCaptionWash(FrameLines())) << "no wash after the fade-in";

    SetKey(Platform::Scancode::Return, true);
    Frame();
    SetKey(Platform::Scancode::Return, false);
    Frames(279);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0) << "frame 299; Enter did not hurry it";
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 180);
    Frame();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1) << "alarm 0 fires in frame 300";

    for (int32_t frame = 1; frame <= 36; ++frame) {
        const std::vector<std::string> lines = FrameLines();
        EXPECT_TRUE(HasCaptionWash(lines)) << "fade-out draw " << frame;
    }
    EXPECT_EQ(Real(screen, gml::kSlot_pulse_angle), 0);
    EXPECT_TRUE(InRoom(gml::rm_13));
    EXPECT_FALSE(HasCaptionWash(FrameLines())) << "the leaving draw has no overlay";
    Frame();
    EXPECT_TRUE(InRoom(gml::rm_30));
    EXPECT_TRUE(InstancesOf(obj_caption_screen_96).empty());
}

// A bottom silhouette at -58 with speed 8 is drawn at -58, then moved past -60 to w + 60 with a new frame (the
// frame's first random draw; the title is empty, so the draws are the wrap's, the scan lines' and the vignette's).
TEST_F(CaptionScreen, ABottomSilhouetteWrapsAfterItIsDrawn)
{
    BuildLevel(u"");
    gml::GMLObjectInstance* screen = Place(obj_caption_screen_96);
    Frames(20);
    gml::Var(screen, gml::kSlot_ticker_x).Index(2) = -58;
    gml::Var(screen, gml::kSlot_ticker_frame).Index(2) = 0;
    ScriptRandom({32767, 0, 0, 0});
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(Count(lines, "  item -58 -335 "), 1u) << "drawn at -58, h + 65";
    EXPECT_EQ(Element(screen, gml::kSlot_ticker_x, 2), ViewWidth() + 60);
    EXPECT_EQ(Element(screen, gml::kSlot_ticker_frame, 2), 5);
}

// The background's colours at the phase 0 (facing just stepped to 0): the waves give merge(P1, P2, 1) = P2, the
// P3 share 0.125 and A = its amount, so back_colour = merge(P0, merge(P2, P3, 0.125), amount).
struct CaptionColourCase {
    const char* name;
    int32_t object;
    double phaseStep;
    const gml::GMLVarHandle* p0;
    const gml::GMLVarHandle* p2;
    const gml::GMLVarHandle* p3;
    double amount;
    const gml::GMLVarHandle* bottom; // 411: merge(yellow, white, 1)
};

class CaptionColours : public CaptionScreen, public testing::WithParamInterface<CaptionColourCase> {};

TEST_P(CaptionColours, FollowTheObjectsRow)
{
    const CaptionColourCase& c = GetParam();
    BuildLevel(u"");
    gml::GMLObjectInstance* screen = Place(c.object);
    Frames(18); // the fade-in's wash colours are past
    gml::Var(screen, gml::kSlot_facing) = -c.phaseStep;
    Frame();
    const gml::GMLColour expected = gml::merge_color(
        *c.p0->ToColour(), gml::merge_color(*c.p2->ToColour(), *c.p3->ToColour(), 0.125), c.amount);
    const gml::GMLColour* back = gml::Var(screen, gml::kSlot_back_colour).ToColour();
    const gml::GMLColour* bottom = gml::Var(screen, gml::kSlot_text_colour).ToColour();
    EXPECT_NEAR(back->GetRed(), expected.GetRed(), 1e-9);
    EXPECT_NEAR(back->GetGreen(), expected.GetGreen(), 1e-9);
    EXPECT_NEAR(back->GetBlue(), expected.GetBlue(), 1e-9);
    EXPECT_NEAR(bottom->GetRed(), c.bottom->ToColour()->GetRed(), 1e-9);
    EXPECT_NEAR(bottom->GetGreen(), c.bottom->ToColour()->GetGreen(), 1e-9);
    EXPECT_NEAR(bottom->GetBlue(), c.bottom->ToColour()->GetBlue(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, CaptionColours,
    testing::Values(CaptionColourCase{"Screen96", obj_caption_screen_96, 0.25, &gml::c_black, &gml::c_teal, &gml::c_maroon,
                               0.25, &gml::c_black},
                    CaptionColourCase{"Screen730", obj_caption_screen_730, 0.65, &gml::c_white, &gml::c_teal, &gml::c_blue,
                               0.5, &gml::c_black},
                    CaptionColourCase{"Screen411", obj_caption_screen_411, 0.25, &gml::c_yellow, &gml::c_orange,
                               &gml::c_maroon, 0.4, &gml::c_white}),
    [](const testing::TestParamInfo<CaptionColourCase>& info) { return std::string(info.param.name); });

// Frame 120 of 96 and of 411 with the title "ABC" part revealed: the band, the parts, the bottom silhouettes, the
// outlined title layer (411: without the surface test), the bars, the caption with its outline (411: without its
// vertical alignment), the tiled texture and the vignette.
TEST_F(CaptionScreen, Frame120Of96)
{
    BuildLevel(u"ABC");
    Place(obj_caption_screen_96);
    Frames(119);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("caption_96_frame_120.txt"));
}

TEST_F(CaptionScreen, Frame120Of411)
{
    BuildLevel(u"ABC");
    Place(obj_caption_screen_411);
    Frames(119);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("caption_411_frame_120.txt"));
}

// The rows hold the per-object data of the three screens.
TEST(CaptionScreenRows, OneRowPerScreen)
{
    const std::span<const gml::CaptionScreenRow> rows = gml::CaptionScreenRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].captionCount + rows[1].captionCount + rows[2].captionCount, 36) << "texts 1333 to 1368";
}

} // namespace

