/*
 * Runs the two start-up logo screens in a headless world and checks what their create handlers do
 * to files and globals, how the wipe value moves frame by frame, and what gets drawn. The tests
 * start from BuildStartup, which seeds files and globals and then runs one frame, so the create,
 * the first draw and one alarm tick are already behind the test body. Frame counts below therefore
 * start from one, not zero. The last test needs no world and reads only the table of logo rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/set_pieces/StartupScreens.h"
#include "tests/game/objects/set_pieces/StartupWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace startuptest;
using gml::Global;
using Lines = std::vector<std::string>;

// Differs from each scale the files below could give (0.9 from "90", 0.5 from "50"), so finding
// 1.25 afterwards shows that the create left the scale alone.
constexpr double kScaleBefore = 1.25;
// A music volume other than the one the create sets, so that the volume script's record shows the create's own.
constexpr double kVolumeBefore = 0.3;

// ---- The create of object 375 on its first pass of a run: the marker written, "open_options" gone, the display
// scale read from a positive number only.
struct CreateRow {
    const char* name;
    bool openOptions;
    std::optional<std::string> displayScale; // the file's bytes, none: no file
    // The file holds a percentage: "90" ends as 0.9. A rejected text leaves kScaleBefore here.
    double scaleAfter;
    bool message; // the scale was no number and is kept
};
// GoogleTest prints a failing row through this operator; without it the struct would show as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const CreateRow& row) { return out << row.name; }

class StartupScreenCreate : public StartupWorld, public testing::WithParamInterface<CreateRow> {};

TEST_P(StartupScreenCreate, PreparesTheRunAndKeepsAScaleThatIsNoNumber)
{
    const CreateRow& row = GetParam();
    std::vector<std::pair<std::string, std::string>> files;
    if (row.openOptions)
        files.push_back({"open_options", ""});
    // Tests whether a file is wanted, not what its text is, so a row without a file stays distinct
    // from one whose file holds no usable number.
    if (row.displayScale)
        files.push_back({"displayscale", *row.displayScale});
    // The globals have to be set in this callback: set earlier they would be lost when the world
    // is built, set later the create would already have run.
    BuildStartup(kStartupScreen, files, [] {
        Global(gml::kGlobal_display_scale) = kScaleBefore;
        Global(gml::kGlobal_music_volume) = kVolumeBefore;
    });
    gml::GMLObjectInstance* screen = InstanceOf(kStartupScreen);
    ASSERT_NE(screen, nullptr);
    // Comparing the whole list also proves a single call. The volume reads 1 and not 0.3, so the
    // create had set it before it called the script.
    EXPECT_EQ(calls, Lines{"scr_load_volume_settings services 1 volume 1"});
    EXPECT_EQ(Files().Get("skip"), std::optional<std::string>("")) << "an empty marker";
    EXPECT_FALSE(Files().Get("open_options").has_value());
    EXPECT_DOUBLE_EQ(Global(gml::kGlobal_display_scale).ToReal(), row.scaleAfter);
    bool told = false;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (const std::string& line : Messages())
        told = told || (line.rfind("2 displayscale:", 0) == 0);
    EXPECT_EQ(told, row.message);
    EXPECT_TRUE(InRoom(gml::rm_12));
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupScreenCreate,
    testing::Values(CreateRow{"NoFiles", false, std::nullopt, kScaleBefore, false},
                    CreateRow{"OpenOptionsDeleted", true, std::nullopt, kScaleBefore, false},
                    CreateRow{"Ninety", false, "90", 0.9, false},
                    CreateRow{"NinetyWithMoreLines", true, "90\r\n120\r\n", 0.9, false},
                    CreateRow{"TextKeepsTheScale", false, "abc", kScaleBefore, true},
                    CreateRow{"EmptyKeepsTheScale", false, "", kScaleBefore, true},
                    CreateRow{"ZeroKeepsTheScale", false, "0", kScaleBefore, true},
                    CreateRow{"NegativeKeepsTheScale", false, "-50", kScaleBefore, true}),
    [](const testing::TestParamInfo<CreateRow>& info) { return info.param.name; });

// Within a run the marker sends every later arrival straight to room 1 with the title music.
TEST_F(StartupWorld, TheSkipPathGoesToRoomOneTouchingNoFile)
{
    // Each file has content that would leave a trace if the create handled it: a scale of 0.5 from
    // "50", or a missing "open_options".
    BuildStartup(kStartupScreen, {{"skip", ""}, {"open_options", "x"}, {"displayscale", "50"}}, [] {
        Global(gml::kGlobal_display_scale) = kScaleBefore;
        // Starts at 1 so that the 0 expected below can only come from the run itself.
        Global(gml::kGlobal_menu_flag_628) = 1;
        Global(gml::kGlobal_music_volume) = kVolumeBefore;
    });
    gml::GMLObjectInstance* screen = InstanceOf(kStartupScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Global(gml::kGlobal_menu_flag_628).ToReal(), 0);
    EXPECT_EQ(Global(gml::kGlobal_platform_services).ToReal(), 1);
    EXPECT_EQ(calls, Lines{"scr_load_volume_settings services 1 volume 1"});
    const Lines sounds = SoundLog().Take();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "music Music/Kelvadu.ogg"), sounds.end());
    EXPECT_EQ(Files().Get("open_options"), std::optional<std::string>("x")) << "not deleted";
    EXPECT_EQ(Files().Get("skip"), std::optional<std::string>(""));
    EXPECT_DOUBLE_EQ(Global(gml::kGlobal_display_scale).ToReal(), kScaleBefore) << "not read";
    EXPECT_GT(Alarm0(screen), 0) << "the alarm is still set";
    EXPECT_TRUE(InRoom(gml::rm_12));
    Frame();
    EXPECT_TRUE(InRoom(gml::rm_1)) << "the room changes at the next frame";
}

TEST_F(StartupWorld, TheSecondLogoScreenPreparesNothing)
{
    // Starts at 0 because the other screen's create sets it to 1; a 0 afterwards shows that this
    // one skips that step.
    BuildStartup(kStartupScreen871, {}, [] { Global(gml::kGlobal_platform_services) = 0; });
    gml::GMLObjectInstance* screen = InstanceOf(kStartupScreen871);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Files().Get("skip").has_value());
    EXPECT_EQ(Global(gml::kGlobal_platform_services).ToReal(), 0);
    EXPECT_EQ(Real(screen, gml::kSlot_slide_progress), 5) << "its first draw";
    EXPECT_EQ(Alarm0(screen), 109) << "110 less the first frame's tick";
}

// ---- The timeline, one draw per frame: 36 draws of fade-in, the hold until alarm 0 (110 steps after the create)
// locks the screen, 18 draws of fade-out to exactly 0, then every draw asks for the next room.
TEST_F(StartupWorld, FadesInHoldsFadesOutAndMovesOn)
{
    BuildStartup(kStartupScreen871);
    gml::GMLObjectInstance* screen = InstanceOf(kStartupScreen871);
    // Seeded with the draw of frame 1, so wipe[n] is the value after frame n + 1: wipe[34] is
    // frame 35, 35 x 5 = 175.
    std::vector<double> wipe{Real(screen, gml::kSlot_slide_progress)};
    int32_t lockedAt = 0;
    // Frame 1 ran in BuildStartup, hence the start at 2. Leaving the room early ends the loop, and
    // the size check below then fails.
    for (int32_t frame = 2; frame <= 129 && InRoom(gml::rm_12); ++frame) {
        Frame();
        wipe.push_back(Real(screen, gml::kSlot_slide_progress));
        // Zero means not locked yet, so only the first locked frame is recorded.
        if (!lockedAt && Real(screen, gml::kSlot_menu_locked) == 1)
            lockedAt = frame;
        // 18 draws of 5 make 90, half of the full 180. The size grows by one per frame, so this is
        // checked once.
        if (wipe.size() == 18) {
            EXPECT_EQ(wipe.back(), 90);
            EXPECT_EQ(gml::Var(screen, gml::kSlot_text_colour).ToColour()->ToPacked(), 0xFFFFFF) << "white at 90";
        }
    }
    ASSERT_EQ(wipe.size(), 129u);
    EXPECT_EQ(wipe[35], 180) << "36 draws of 5";
    EXPECT_EQ(wipe[34], 175);
    EXPECT_EQ(lockedAt, 110) << "alarm 0 fires in the 110th frame's tick";
    EXPECT_EQ(wipe[109], 180) << "held";
    EXPECT_EQ(wipe[110], 170) << "the draw after the lock";
    // Frames 111 to 128 take 180 down by 10 each. Frame 129 stays at 0 instead of going below it.
    EXPECT_EQ(wipe[127], 0) << "18 draws of 10";
    EXPECT_EQ(wipe[128], 0);
    EXPECT_EQ(gml::Var(screen, gml::kSlot_back_colour).ToColour()->ToPacked(), 0xFFFFFF) << "white at 0";
    EXPECT_TRUE(InRoom(gml::rm_12));
    // Frame 130. The room was still rm_12 after frame 129, so reaching 0 in frame 128 does not by
    // itself leave the room.
    Frame();
    EXPECT_TRUE(InRoom(gml::rm_13)) << "the next room in room order";
}

// One draw of each state, and the second screen's logo: background, logo, wipe (not in the hold), scan lines and
// vignette, bars.
TEST_F(StartupWorld, DrawLogsOfTheStates)
{
    BuildStartup(kStartupScreen);
    gml::GMLObjectInstance* screen = InstanceOf(kStartupScreen);
    // FrameLines runs a frame of its own, so with the one from BuildStartup the logged frame is
    // the twelfth.
    Frames(10);
    KIT_EXPECT_GOLDEN(FrameLines(), std::string(SET_PIECES_GOLDEN_DIR) + "/startup_fade_in.txt");
    Frames(40);
    ASSERT_EQ(Real(screen, gml::kSlot_slide_progress), 180);
    KIT_EXPECT_GOLDEN(FrameLines(), std::string(SET_PIECES_GOLDEN_DIR) + "/startup_hold.txt");
    // Locks by hand instead of waiting for alarm 0 at frame 110.
    gml::Var(screen, gml::kSlot_menu_locked) = 1;
    Frames(3);
    KIT_EXPECT_GOLDEN(FrameLines(), std::string(SET_PIECES_GOLDEN_DIR) + "/startup_fade_out.txt");
    // Three frames plus the logged one: 180 - 4 x 10 = 140.
    EXPECT_EQ(Real(screen, gml::kSlot_slide_progress), 140);
}

TEST_F(StartupWorld, DrawLogOfTheSecondScreen)
{
    BuildStartup(kStartupScreen871);
    // Logs the second frame; FrameLines discards the draws of the first before it runs another.
    KIT_EXPECT_GOLDEN(FrameLines(), std::string(SET_PIECES_GOLDEN_DIR) + "/startup_871.txt");
}

TEST(StartupScreenRows, TheTwoLogosAndTheirScaleHeights)
{
    // Must stop the test on a wrong size, since the rows are indexed right below. Their order is
    // part of the check.
    ASSERT_EQ(gml::StartupScreenRows().size(), 2u);
    EXPECT_EQ(gml::StartupScreenRows()[0].object, kStartupScreen);
    EXPECT_EQ(gml::StartupScreenRows()[0].scaleHeight, 786);
    EXPECT_EQ(gml::StartupScreenRows()[1].object, kStartupScreen871);
    EXPECT_EQ(gml::StartupScreenRows()[1].scaleHeight, 768);
}

} // namespace
