/*
 * Runs the pause menu through whole frames or single step and draw passes, and judges it by its
 * slots, the draw and sound logs and the saved files. The step moves the slide and paints the
 * title and items; the draw advances the fades, the facing and the quit flash, so a test runs the
 * pass whose effect it counts. Logs grow until taken, so they are emptied just before the passes
 * under test. The long decimals are sums of repeated floating-point additions and hold only for
 * the exact number of passes run before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/level_control/PauseMenu.h"
#include "gml/builtins/files/GMLFiles.h"
#include "tests/game/objects/level_control/PauseWorld.h"
#include "tests/support/SourcePaths.h"

#ifndef OPTIONS_GOLDEN_DIR
#define OPTIONS_GOLDEN_DIR "."
#endif

namespace {

using namespace pausetest;
using gml::Global;

class PauseMenuDraw : public PauseWorld {
protected:
    // The gains are logged as floats.
    static double Gain(const std::string& line) { return std::stod(line.substr(std::string("music gain ").size())); }
    // Taking the log empties it, so each call returns the music lines since the last one and
    // discards the other sounds logged between.
    std::vector<std::string> MusicLines()
    {
        std::vector<std::string> music;
        for (const std::string& line : SoundLog().Take())
            if (line.rfind("music", 0) == 0)
                music.push_back(line);
        return music;
    }
    // The text runs of a draw log in a font slot, as (text, x).
    static std::vector<std::pair<std::string, double>> TextRuns(const std::vector<std::string>& lines, int32_t font)
    {
        std::vector<std::pair<std::string, double>> runs;
        // The opening quote belongs to the prefix: it keeps font 1 from matching font 10 and puts
        // prefix.size() at the first character of the text.
        const std::string prefix = "text font " + std::to_string(font) + " \"";
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) != 0)
                continue;
            // The text ends at the next quote, and x is the number after the line's first " at ",
            // so a text holding either would be misread.
            const size_t end = line.find('"', prefix.size());
            std::istringstream rest(line.substr(line.find(" at ") + 4));
            double x = 0;
            rest >> x;
            runs.emplace_back(line.substr(prefix.size(), end - prefix.size()), x);
        }
        return runs;
    }
};

// ---- The slide ----

TEST_F(PauseMenuDraw, TheTitleAndItemsSlideInOverEighteenSteps)
{
    BuildPause(); // one step
    // The angle gains 10 per step: 10 after BuildPause, 170 after these 16 frames, 180 with the
    // eighteenth step below.
    Frames(16);
    EXPECT_LT(Real(gml::kSlot_speed_factor), 1);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_speed_factor), 1) << "slide_angle 180 after 18 steps";
    EXPECT_EQ(Real(gml::kSlot_slide_angle), 180);
    Frames(5);
    EXPECT_EQ(Real(gml::kSlot_slide_angle), 180) << "held while open";
}

TEST_F(PauseMenuDraw, TheMiniGameComesOnceTheItemsHaveLeftAndItsEndSlidesThemInAgain)
{
    m_gameSteps = 5;
    BuildPause();
    OpenFully();
    Slot(gml::kSlot_mode) = 2;
    Slot(gml::kSlot_phase) = 1;
    StepPass();
    EXPECT_DOUBLE_EQ(Real(gml::kSlot_speed_factor), 0.95) << "falls by 0.05 per step";
    // One step took the reveal from 1 to 0.95; 18 more leave about 0.05, so the items are still
    // just in view.
    for (int32_t k = 0; k < 18; ++k)
        StepPass();
    EXPECT_EQ(CountOf(obj_drag_drop_game), 0u) << "not before the items have left";
    StepPass();
    StepPass();
    ASSERT_EQ(CountOf(obj_drag_drop_game), 1u);
    gml::InstanceRecord* game = InstancesOf(obj_drag_drop_game).front();
    EXPECT_EQ(Var(game, gml::kSlot_x).ToReal(), kPauseMenuX);
    EXPECT_EQ(Var(game, gml::kSlot_y).ToReal(), kPauseMenuY);
    // While it lives the surface is cleared every step and nothing is painted on it.
    Draws().Take();
    StepPass();
    EXPECT_EQ(CountOf(obj_drag_drop_game), 1u) << "one only";
    for (const std::string& line : Draws().Take())
        EXPECT_EQ(line.rfind("text", 0), std::string::npos) << line;
    Frames(5);
    EXPECT_EQ(CountOf(obj_drag_drop_game), 0u);
    EXPECT_EQ(Real(gml::kSlot_mode), 1);
    // A value strictly between 0 and 1 shows that the reveal is climbing again and has not jumped
    // straight to open.
    EXPECT_GT(Real(gml::kSlot_speed_factor), 0);
    EXPECT_LT(Real(gml::kSlot_speed_factor), 1) << "sliding in again";
}

// ---- Opening, closing, the music ----

TEST_F(PauseMenuDraw, OpensWithTheBarsAndTheBackdropFadeOvershooting)
{
    BuildPause();
    std::vector<std::string> first = MusicLines();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(Gain(first[0]), 0.95, 1e-6) << "1 - 0.1 / 2 after the first draw";
    // Ten additions of 0.1 give 0.9999999999999999, still under 1, so the eleventh draw adds once
    // more and the fade rests at 1.0999999999999999. That is why the open menu's gain is 0.45 and
    // not 0.5.
    Frames(10);
    EXPECT_EQ(Real(gml::kSlot_backdrop_fade), 1.0999999999999999) << "after 11 draws";
    // This amount grows by 0.05 per draw and passes 1 by rounding on the twentieth; three more
    // draws must leave it there.
    Frames(9);
    EXPECT_EQ(Real(gml::kSlot_menu_amount_257), 1.0000000000000002) << "after 20 draws";
    Frames(3);
    EXPECT_EQ(Real(gml::kSlot_menu_amount_257), 1.0000000000000002);
    std::vector<std::string> music = MusicLines();
    ASSERT_FALSE(music.empty());
    EXPECT_NEAR(Gain(music.back()), 0.45, 1e-6) << "ducked to 1 - 1.1 / 2 while open";
}

TEST_F(PauseMenuDraw, OutsideThePauseRoomTheMusicIsLeftAlone)
{
    m_menuRoom = rm_69;
    BuildPause();
    Frames(5);
    EXPECT_TRUE(MusicLines().empty());
    Slot(gml::kSlot_menu_locked) = 1;
    Frames(5);
    EXPECT_TRUE(MusicLines().empty()) << "nor does the quit fade touch it";
}

// The backdrop sprite and the pause.bmp file vary separately, because closing has to end with both
// gone even when one was absent from the start.
struct PauseCloseCase {
    const char* name;
    bool backdrop;
    bool screenshotFile;
};

class PauseClose : public PauseMenuDraw, public testing::WithParamInterface<PauseCloseCase> {};

TEST_P(PauseClose, ResumeReturnsToTheSavedRoom)
{
    const PauseCloseCase& c = GetParam();
    m_noBackdrop = !c.backdrop;
    BuildPause();
    if (c.screenshotFile)
        Files().Put("pause.bmp", "BM");
    OpenFully();
    // Facing grows by 2 per draw, so 42 means 21 draws: one in BuildPause and 20 in OpenFully.
    EXPECT_EQ(Real(gml::kSlot_facing), c.backdrop ? 42 : 0) << "facing turns only with the backdrop";
    SetKey(Scancode::Escape, true);
    Frame();
    SetKey(Scancode::Escape, false);
    ASSERT_EQ(Real(gml::kSlot_mode), 0);
    SoundLog().Take();
    int32_t draws = 0;
    // The limit of 40 stops a menu that fails to close from hanging the test. The room variable
    // changes as soon as the draw asks for it, which ends the loop before the new room is entered.
    while (gml::room == gml::rm_68 && draws < 40) {
        Frame();
        ++draws;
    }
    EXPECT_EQ(draws, 21) << "20 draws close the bars, the 21st asks for the saved room";
    EXPECT_TRUE(gml::room == gml::rm_12);
    Frame(); // the room changes at the next frame's start
    EXPECT_EQ(CountOf(obj_marker_99), 1u);
    EXPECT_FALSE(gml::sprite_exists(Global(gml::kGlobal_pause_background).ToSprite()));
    EXPECT_FALSE(Files().Get("pause.bmp").has_value());
    std::vector<std::string> music = MusicLines();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "music gain 1") << "the level's music back at the user's volume";
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseClose,
                         testing::Values(PauseCloseCase{"WithTheBackdropAndFile", true, true},
                                         PauseCloseCase{"WithoutAFile", true, false},
                                         PauseCloseCase{"WithoutTheBackdrop", false, true}),
                         [](const testing::TestParamInfo<PauseCloseCase>& info) { return std::string(info.param.name); });

TEST_F(PauseMenuDraw, WithoutTheBackdropNothingOfItIsDrawn)
{
    m_noBackdrop = true;
    BuildPause();
    OpenFully();
    Draws().Take();
    DrawPass();
    const std::vector<std::string> lines = Draws().Take();
    const std::string joined = [&] {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }();
    // The search is case-sensitive, so the title's PAUSED would not count as a hit.
    EXPECT_EQ(joined.find("Pause"), std::string::npos) << joined;
    EXPECT_EQ(Real(gml::kSlot_facing), 0);
}

TEST_F(PauseMenuDraw, QuitFlashesForThirtySixDrawsThenSavesAndRestarts)
{
    BuildPause();
    OpenFully();
    Slot(gml::kSlot_menu_locked) = 1;
    SoundLog().Take();
    // The pulse angle falls by 5 per draw from 180, so 36 draws bring it to 0. The gain is the
    // ducked 0.45 times angle / 180: 0.45 * 175 / 180 = 0.4375 after the first draw, 0 after the
    // last.
    for (int32_t k = 0; k < 36; ++k)
        DrawPass();
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 0);
    std::vector<std::string> music = MusicLines();
    ASSERT_EQ(music.size(), 36u);
    EXPECT_NEAR(Gain(music.front()), 175 * (1 - 1.0999999999999999 * 0.5) / 180, 1e-6)
        << "the ducked gain fades with the flash";
    EXPECT_EQ(Gain(music.back()), 0);
    EXPECT_FALSE(gml::restart_requested.ToBool());
    EXPECT_TRUE(Files().SaveLines().empty());
    // Saving and restarting wait for the draw after the angle has reached 0, the thirty-seventh.
    DrawPass();
    EXPECT_EQ(MusicLines(), (std::vector<std::string>{"music stop", "music gain 0"}));
    EXPECT_FALSE(Files().SaveLines().empty()) << "the save committed";
    EXPECT_TRUE(gml::restart_requested.ToBool());
    gml::restart_requested = 0; // the test's world does not restart
}

// ---- The menu surface ----

struct PauseTitleCase {
    const char* name;
    double reveal; // speed_factor before the step's 0.05 fall (mode 0)
    std::set<std::string> letters;
};

class PauseTitle : public PauseMenuDraw, public testing::WithParamInterface<PauseTitleCase> {};

TEST_P(PauseTitle, TypesInWithTheReveal)
{
    const PauseTitleCase& c = GetParam();
    BuildPause();
    OpenFully();
    Slot(gml::kSlot_mode) = 0;
    Slot(gml::kSlot_speed_factor) = c.reveal;
    Draws().Take();
    StepPass();
    std::set<std::string> letters;
    for (const auto& [text, x] : TextRuns(Draws().Take(), 0))
        letters.insert(text);
    EXPECT_EQ(letters, c.letters);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseTitle,
                         testing::Values(PauseTitleCase{"NoneAtZero", 0.05, {}},
                                         PauseTitleCase{"ThreeOfSixAtHalf", 0.55, {"P", "A", "U"}},
                                         PauseTitleCase{"FourAtFiftyFivePercent", 0.6, {"P", "A", "U", "S"}},
                                         PauseTitleCase{"AllAtOne", 1.05, {"P", "A", "U", "S", "E", "D"}}),
                         [](const testing::TestParamInfo<PauseTitleCase>& info) { return std::string(info.param.name); });

struct PauseSlideCase {
    const char* name;
    double mode;
    double reveal;
    double oddSide; // +1: odd items right of their place, even ones left
};

class PauseItemsSlide : public PauseMenuDraw, public testing::WithParamInterface<PauseSlideCase> {};

TEST_P(PauseItemsSlide, FromAlternateSides)
{
    const PauseSlideCase& c = GetParam();
    BuildPause();
    OpenFully();
    Slot(gml::kSlot_menu_selection) = 3;
    Draws().Take();
    StepPass(); // at rest: every item at its place
    std::vector<std::pair<std::string, double>> rest = TextRuns(Draws().Take(), 1);
    Slot(gml::kSlot_mode) = c.mode;
    Slot(gml::kSlot_slide_angle) = 80; // mode 1: 90 after the step's +10, half revealed
    Slot(gml::kSlot_speed_factor) = c.reveal;
    StepPass();
    std::vector<std::pair<std::string, double>> sliding = TextRuns(Draws().Take(), 1);
    ASSERT_EQ(rest.size(), sliding.size());
    // Half revealed leaves half of the full travel, which is 260 scaled by the view's width over
    // 400; a view 400 wide would give 130.
    const double offset = ViewWidth() / 400 * 260 * 0.5;
    for (size_t k = 0; k < rest.size(); ++k) {
        const std::string& text = rest[k].first;
        ASSERT_EQ(text, sliding[k].first);
        // PUZZLE and QUIT are items 1 and 3 in the menu's order.
        const bool odd = text == "PUZZLE" || text == "QUIT";
        const double side = odd ? c.oddSide : -c.oddSide;
        EXPECT_NEAR(sliding[k].second - rest[k].second, side * offset, 1e-3) << text;
    }
}

// Opening derives the reveal from the angle, so the first row's 0 is replaced in the step; leaving
// lowers 0.55 to 0.5. Both end half revealed but on opposite sides, so an item leaves across the
// view from where it came in.
INSTANTIATE_TEST_SUITE_P(Cases, PauseItemsSlide,
                         testing::Values(PauseSlideCase{"OpeningOddItemsFromTheRight", 1, 0, 1},
                                         PauseSlideCase{"LeavingOddItemsToTheLeft", 2, 0.55, -1}),
                         [](const testing::TestParamInfo<PauseSlideCase>& info) { return std::string(info.param.name); });

// ---- Golden frames ----

TEST_F(PauseMenuDraw, GoldenOpenMenuFrame)
{
    BuildPause();
    OpenFully();
    Slot(gml::kSlot_menu_selection) = 2;
    Draws().Take();
    // Scripted random numbers keep the frame repeatable. The log was emptied before the step, so
    // the golden file covers both the painting of the menu and the draw that follows.
    ScriptRandom({16384, 8192, 4096});
    StepPass();
    const double facing = Real(gml::kSlot_facing);
    DrawPass();
    EXPECT_EQ(Real(gml::kSlot_facing), facing + 2) << "one draw";
    KIT_EXPECT_GOLDEN(Draws().Lines(), std::string(OPTIONS_GOLDEN_DIR) + "/pause_open.txt");
}

TEST_F(PauseMenuDraw, GoldenQuitFadeFrame)
{
    BuildPause();
    OpenFully();
    Slot(gml::kSlot_menu_locked) = 1;
    // Ten draws lower the pulse angle from 180 to 130, so the recorded eleventh catches the fade
    // partway.
    for (int32_t k = 0; k < 10; ++k)
        DrawPass();
    Draws().Take();
    ScriptRandom({0, 32767, 100});
    DrawPass();
    KIT_EXPECT_GOLDEN(Draws().Lines(), std::string(OPTIONS_GOLDEN_DIR) + "/pause_quit_fade.txt");
}

} // namespace
