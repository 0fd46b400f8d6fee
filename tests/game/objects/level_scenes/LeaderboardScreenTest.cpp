/*
 * Drives obj_leaderboard_screen through creation, sign-in, board keys, a stored page, pad input
 * and drawing. The fixture builds the world in SetUp but leaves MakeScreen to each test, so that
 * surfaces, parts or handlers can be prepared before the screen exists. Input goes in as key
 * releases, pad stubs or direct calls to the leaderboard bridge; results are read from the
 * screen's slots and from the logs of requests, sounds, files and draw calls. The bridge is shared
 * state, so tests preset its fields before checking that the screen changed them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/level_scenes/screens/LeaderboardScreen.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/game/objects/level_scenes/LeaderboardScreenWorld.h"
#include "tests/support/SourcePaths.h"

namespace leaderboardscreentest {

namespace {

using Lines = std::vector<std::string>;

// The id appears twice in a logged sound: 77 gives "sound play 77 snd_77 gain 1".
std::string BoardSound(int32_t id)
{
    return "sound play " + std::to_string(id) + " snd_" + std::to_string(id) + " gain 1";
}

class LeaderboardScreen : public LeaderboardScreenWorld {
protected:
    void SetUp() override
    {
        LeaderboardScreenWorld::SetUp();
        BuildWorld();
    }
    gml::LeaderboardBridge& Bridge() { return gml::LeaderboardBridge::Get(); }
};

TEST_F(LeaderboardScreen, CreationNamesTheBoardsAndModesSignsUpAndMakesOneViewSurface)
{
    gml::GMLVarHandle& surface = gml::Global(gml::kGlobal_view_surface);
    // Gives the creation an older surface to free, number 0 in the log. The line count is taken
    // after it, so its own create line stays out of the comparison.
    gml::surface_create(surface, 16, 16);
    const size_t before = Draws().Lines().size();
    MakeScreen();
    std::vector<std::string> surfaceLines;
    for (size_t k = before; k < Draws().Lines().size(); ++k)
        if (Draws().Lines()[k].rfind("surface ", 0) == 0)
            surfaceLines.push_back(Draws().Lines()[k].substr(0, Draws().Lines()[k].find(" (")));
    const std::string size = std::to_string(gml::view_wview.ReadIndex(0).ToInt()) + "x" +
                             std::to_string(gml::view_hview.ReadIndex(0).ToInt());
    EXPECT_EQ(surfaceLines, (Lines{"surface free 0", "surface create " + size + " -> 1"}))
        << "the old surface freed, one of the view's size made";
    ASSERT_TRUE(gml::surface_exists(surface.ToSurface()));
    // The 22 names must come in the order of their numbers, T1270 to T1291, while the three mode
    // names skip 1654.
    for (int32_t k = 0; k < 22; ++k)
        EXPECT_EQ(gml::string(*V(gml::kSlot_item_sprites).ReadIndex(k)), u"T" + gml::string(gml::GMLVarHandle(1270 + k)));
    EXPECT_EQ(gml::string(*V(gml::kSlot_hud_array_326).ReadIndex(0)), u"T1653");
    EXPECT_EQ(gml::string(*V(gml::kSlot_hud_array_326).ReadIndex(1)), u"T1655");
    EXPECT_EQ(gml::string(*V(gml::kSlot_hud_array_326).ReadIndex(2)), u"T1656");
    EXPECT_EQ(Bridge().receiverId, m_screen->GetId());
    EXPECT_EQ(Real(gml::kSlot_leaderboard_row_count), -1);
    EXPECT_EQ(Real(gml::kSlot_leaderboard_page_size), 10);
    EXPECT_EQ(Real(gml::kSlot_facing), 180);
    EXPECT_DOUBLE_EQ(Real(gml::kSlot_image_speed), 1.0 / 6);
    EXPECT_TRUE(BoardRequests().empty()) << "nothing is asked for before the sign-in";
}

// Not signed in: the board, mode and page keys change nothing and leave the screen idle; Enter signs up again.
TEST_F(LeaderboardScreen, BeforeSignInTheBoardKeysDoNothingAndEnterSignsUpAgain)
{
    MakeScreen();
    for (Platform::Scancode key :
         {Platform::Scancode::W, Platform::Scancode::S, Platform::Scancode::A, Platform::Scancode::D,
          Platform::Scancode::Space, Platform::Scancode::Up, Platform::Scancode::Down, Platform::Scancode::Left,
          Platform::Scancode::Right}) {
        Release(key);
        EXPECT_EQ(Real(gml::kSlot_scene_flag_308), 0) << "key " << int32_t(key);
        EXPECT_EQ(Real(gml::kSlot_board_index), 0);
        EXPECT_EQ(Real(gml::kSlot_board_mode), 0);
    }
    EXPECT_TRUE(BoardRequests().empty());
    EXPECT_TRUE(SoundLog().Take().empty());

    // Creation has already registered the screen, so the id is wiped first; a new sign-up by Enter
    // has to put it back.
    Bridge().receiverId = 0;
    Release(Platform::Scancode::Return);
    EXPECT_EQ(Bridge().receiverId, m_screen->GetId());
    EXPECT_TRUE(gml::room == gml::rm_13);
}

struct LeaveCase {
    const char* name;
    bool byEscape; // otherwise the service's failure
};

class LeaderboardLeaving : public LeaderboardScreen, public testing::WithParamInterface<LeaveCase> {};

// Escape, or the service giving up (leaderboard_reply 1, left at the next step): the "skip" marker, sound 77, the
// leaderboard work dropped, and room 1 from the next frame on.
TEST_P(LeaderboardLeaving, LeavesForRoomOneWithTheSkipMarker)
{
    MakeScreen();
    Frame();
    // Lowered so that the check for true further down proves that leaving raised it again.
    Bridge().needsSignIn = false;
    if (GetParam().byEscape) {
        SetKey(Platform::Scancode::Escape, true);
        Frame();
        SetKey(Platform::Scancode::Escape, false);
        Frame(); // released: the key-release event
    } else {
        // Result 0 sets leaderboard_reply and leaves the marker unwritten; the step in the next
        // frame acts on it.
        gml::LeaderboardBridge::OnSignInResult(0);
        EXPECT_EQ(Real(gml::kSlot_leaderboard_reply), 1);
        EXPECT_FALSE(Files().Get("skip").has_value()) << "nothing until the next step";
        Frame();
    }
    // Checked between two frames: marker, sound and cancel belong to the frame that asks for the
    // room, and the room itself changes one frame later.
    EXPECT_TRUE(Files().Get("skip").has_value());
    EXPECT_EQ(SoundLog().Take(), Lines{BoardSound(77)});
    EXPECT_NE(std::find(BoardRequests().begin(), BoardRequests().end(), "cancel"), BoardRequests().end());
    EXPECT_TRUE(Bridge().needsSignIn) << "leaderboard_reset";
    Frame();
    EXPECT_TRUE(gml::room == gml::rm_1);
    EXPECT_TRUE(InstancesOf(obj_leaderboard_screen).empty()) << "room 1 entered at the next frame";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaderboardLeaving,
                         testing::Values(LeaveCase{"Escape", true}, LeaveCase{"SignInFailed", false}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// Signed in: a request is out and the table busy; D steps to the next board with its request; a stored page of 7
// rows clears the busy flag and the rows are revealed one every 6 steps, never past the count.
TEST_F(LeaderboardScreen, SignedInTheKeysAskAndAStoredPageIsRevealedRowByRow)
{
    MakeScreen();
    gml::LeaderboardBridge::OnSignInResult(1);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_341), 1);
    EXPECT_EQ(Real(gml::kSlot_leaderboard_row_count), 0);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_308), 1);
    EXPECT_EQ(BoardRequests(), Lines{"named 1 1"}) << "the first page around the player";
    BoardRequests().clear();

    Release(Platform::Scancode::D);
    EXPECT_EQ(Real(gml::kSlot_board_index), 1);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_308), 1);
    // The first number of the request is the board index plus one: index 0 asked "named 1 1",
    // index 1 asks "named 2 1".
    EXPECT_EQ(BoardRequests(), Lines{"named 2 1"});
    EXPECT_EQ(SoundLog().Take(), Lines{BoardSound(74)});
    Release(Platform::Scancode::Left);
    EXPECT_EQ(Real(gml::kSlot_board_index), 0) << "Left stands for A";
    EXPECT_EQ(SoundLog().Take(), Lines{BoardSound(75)});

    StorePage(7);
    EXPECT_EQ(Real(gml::kSlot_leaderboard_row_count), 7);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_308), 0);
    EXPECT_EQ(Real(gml::kSlot_line_index), 0);
    std::vector<int32_t> revealedAt;
    // Seven rows at six steps each are out by step 42 at the latest, so 60 steps leave room to
    // notice an eighth.
    for (int32_t step = 1; step <= 60; ++step) {
        const double before = Real(gml::kSlot_line_index);
        Frame();
        if (Real(gml::kSlot_line_index) != before)
            revealedAt.push_back(step);
        ASSERT_LE(Real(gml::kSlot_line_index), 7);
    }
    ASSERT_EQ(revealedAt.size(), 7u);
    for (size_t k = 1; k < revealedAt.size(); ++k)
        EXPECT_EQ(revealedAt[k] - revealedAt[k - 1], 6) << "row " << k;
    EXPECT_LE(revealedAt.front(), 6);
}

TEST_F(LeaderboardScreen, WithoutARepliedCountNoRowIsRevealed)
{
    MakeScreen();
    // At six steps a row, 30 frames would be enough for five rows, so a line index of 0 shows that
    // a count of -1 holds the reveal back.
    Frames(30);
    EXPECT_EQ(Real(gml::kSlot_leaderboard_row_count), -1);
    EXPECT_EQ(Real(gml::kSlot_line_index), 0);
}

TEST_F(LeaderboardScreen, TheAlarmRestartsTheRevealAndLeavingTheRoomResets)
{
    MakeScreen();
    SignIn();
    StorePage(3);
    Frames(20);
    ASSERT_GT(Real(gml::kSlot_line_index), 0);
    // Set by hand because the stored page had cleared it; otherwise the 0 after the alarm would
    // prove nothing. The alarm event is then performed at once, without waiting for a countdown.
    V(gml::kSlot_scene_flag_308) = 1;
    gml::event_perform(gml::GMLVarHandle(m_screen), gml::GMLVarHandle(m_screen), gml::eGMLEvent_Alarm, 0);
    EXPECT_EQ(Real(gml::kSlot_line_index), 0);
    EXPECT_EQ(Real(gml::kSlot_facing), 0);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_308), 0);

    // Both traces of a reset are cleared first, the request log and needsSignIn, so that the
    // cancel and the raised flag must come from the room change.
    BoardRequests().clear();
    Bridge().needsSignIn = false;
    gml::room_goto(gml::rm_1.ToRoom());
    Frame();
    EXPECT_EQ(BoardRequests(), Lines{"cancel"}) << "the room end's leaderboard_reset";
    EXPECT_TRUE(Bridge().needsSignIn);
}

// The pad's inputs of pad 0, each held for three frames, let go, and held again: its key release runs once per
// hold. The shoulder layout global picks the triggers or the shoulder buttons; the mapping runs in either input
// mode.
struct PadCase {
    const char* name;
    bool shoulderLayout;
    uint32_t buttons;
    double leftTrigger;
    double rightTrigger;
    int32_t key; // 0: none
};

class LeaderboardPad : public LeaderboardScreen, public testing::WithParamInterface<PadCase> {
protected:
    // Sets the pad state that the test's stubs read during the frames, then runs them; not held
    // means no button and both triggers at 0.
    void Hold(int32_t frames, bool held)
    {
        const PadCase& c = GetParam();
        m_buttons = held ? c.buttons : 0;
        m_left = held ? c.leftTrigger : 0;
        m_right = held ? c.rightTrigger : 0;
        Frames(frames);
    }
    uint32_t m_buttons = 0;
    double m_left = 0;
    double m_right = 0;
    std::vector<int32_t> m_released;
};

TEST_P(LeaderboardPad, EachHoldPerformsItsKeyReleaseOnce)
{
    const PadCase& c = GetParam();
    FakeStub("scr_pad_button_mask", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        const uint32_t mask = kit::PadButtonMask(arguments.begin()[0].ToInt());
        return mask ? gml::GMLVarHandle(int32_t(mask)) : gml::GMLVarHandle();
    });
    // All bits of the mask must be down. The test against 0 is needed because (m_buttons & 0) == 0
    // would report a button without a mask as held.
    FakeStub("scr_pad_check_button", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        const uint32_t mask = uint32_t(arguments.begin()[1].ToInt());
        return gml::GMLVarHandle(mask != 0 && (m_buttons & mask) == mask ? 1 : 0);
    });
    FakeStub("scr_pad_left_trigger",
             [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(m_left); });
    FakeStub("scr_pad_right_trigger",
             [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(m_right); });
    // These handlers just write the key down, so Escape does not leave the room, Enter does not
    // sign up again, and the same screen lives through both holds.
    for (int32_t key : {13, 27, 32, 37, 38, 39, 40, 65, 68, 83, 87})
        On(obj_leaderboard_screen, gml::eGMLEvent_KeyRelease, key,
           [this, key](gml::GMLObjectInstance*, gml::GMLObjectInstance*) { m_released.push_back(key); });
    gml::Global(gml::kGlobal_pad_shoulder_layout) = c.shoulderLayout ? 1 : 0;
    for (int32_t mode : {0, 1}) {
        gml::Global(gml::kGlobal_gamepad_mode) = mode;
        // Each input mode gets a new screen and an empty list, so that no latch or recorded key
        // carries over from the mode before.
        MakeScreen();
        m_released.clear();
        // Three held frames must give one release, not three. The frame without input frees the
        // latch and the second hold gives the second release, so a key of 37 expects {37, 37}.
        Hold(3, true);
        Hold(1, false);
        Hold(2, true);
        Hold(1, false);
        const std::vector<int32_t> expected = c.key ? std::vector<int32_t>{c.key, c.key} : std::vector<int32_t>{};
        EXPECT_EQ(m_released, expected) << (mode ? "gamepad mode" : "keyboard mode");
        gml::instance_destroy(gml::GMLVarHandle(m_screen));
        Frame();
    }
}

constexpr uint32_t kLeftShoulder = 256, kRightShoulder = 512, kButtonY = 32768, kButtonA = 4096, kButtonB = 8192,
                   kDpadUp = 1, kDpadDown = 2;

// A trigger counts above 100: 101 is held, 100 is not. With the layout set the triggers answer and
// the shoulders are ignored; with it clear it is the reverse.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LeaderboardPad,
    testing::Values(PadCase{"LeftTriggerWithTheLayoutSet", true, 0, 255, 0, 37},
                    PadCase{"RightTriggerWithTheLayoutSet", true, 0, 0, 101, 39},
                    PadCase{"TriggerAt100IsNotHeld", true, 0, 100, 100, 0},
                    PadCase{"ShoulderWithTheLayoutSetDoesNothing", true, kLeftShoulder | kRightShoulder, 0, 0, 0},
                    PadCase{"LeftShoulderWithTheLayoutClear", false, kLeftShoulder, 0, 0, 37},
                    PadCase{"RightShoulderWithTheLayoutClear", false, kRightShoulder, 0, 0, 39},
                    PadCase{"TriggerWithTheLayoutClearDoesNothing", false, 0, 255, 255, 0},
                    PadCase{"YIsSpace", false, kButtonY, 0, 0, 32},
                    PadCase{"TheConfirmButtonIsEnter", true, kButtonA, 0, 0, 13},
                    PadCase{"DpadUpIsUp", false, kDpadUp, 0, 0, 38},
                    PadCase{"DpadDownIsDown", true, kDpadDown, 0, 0, 40},
                    PadCase{"TheBackButtonIsEscape", false, kButtonB, 0, 0, 27}),
    [](const testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

// The row order is part of the check: rows 0 and 1 are the triggers, 2 and 3 the shoulders, left
// before right. A pair can share a latch because the layout lets one of its two inputs through at
// a time.
TEST(LeaderboardPadRows, TheMappingHasNineRowsWithTwoSharedLatches)
{
    const auto rows = gml::LeaderboardPadRows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].latchSlot, rows[2].latchSlot) << "left trigger and left shoulder";
    EXPECT_EQ(rows[1].latchSlot, rows[3].latchSlot) << "right trigger and right shoulder";
}

// A lost view surface is made again and cleared before the step paints into it: the seven lines, then the table,
// all while the surface is the target.
TEST_F(LeaderboardScreen, ALostViewSurfaceIsMadeAgainAndClearedBeforeThePainting)
{
    MakeScreen();
    Frame();
    gml::surface_free(gml::Global(gml::kGlobal_view_surface).ToSurface());
    size_t tableAt = 0;
    // The stub draws nothing; the length of the log when it is called marks where the table
    // belongs among the other lines.
    FakeStub("scr_draw_leaderboard", [&tableAt, this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        tableAt = Draws().Lines().size();
        return gml::GMLVarHandle();
    });
    const size_t before = Draws().Lines().size();
    Frame();
    ASSERT_TRUE(gml::surface_exists(gml::Global(gml::kGlobal_view_surface).ToSurface()));
    ASSERT_GT(tableAt, before) << "the table script ran";
    const std::vector<std::string>& all = Draws().Lines();
    size_t from = before;
    while (from < all.size() && all[from].rfind("surface create", 0) != 0)
        ++from;
    ASSERT_LT(from, all.size()) << "a surface was made";
    Lines steps;
    // A clear counts while exactly two steps are stored, the create and the first target. After
    // the surface reset there are three, and a clear there would come too late.
    bool cleared = false;
    // Merges the table into the steps by position: it goes in before the line with index tableAt,
    // so at least one line has to follow it, here the last surface reset.
    for (size_t k = from; k < all.size(); ++k) {
        if (k == tableAt)
            steps.push_back("table");
        const std::string& line = all[k];
        if (line.rfind("surface ", 0) == 0)
            steps.push_back(line.substr(0, line.find(" (")));
        else if (line.rfind("quads segment", 0) == 0)
            steps.push_back("quads");
        else if (line == "clear colour 0 0 0 0" && steps.size() == 2)
            cleared = true;
    }
    const std::string size = std::to_string(gml::view_wview.ReadIndex(0).ToInt()) + "x" +
                             std::to_string(gml::view_hview.ReadIndex(0).ToInt());
    // The first target and reset pair encloses the clear; the second encloses the seven quads and
    // the table.
    EXPECT_EQ(steps, (Lines{"surface create " + size + " -> 0", "surface target 0", "surface reset", "surface target 0",
                            "quads", "quads", "quads", "quads", "quads", "quads", "quads", "table", "surface reset"}));
    EXPECT_TRUE(cleared) << "the new surface is cleared while it is the target";
}

// The fade-in runs 18 drawn frames, never while menu_locked is 1.
TEST_F(LeaderboardScreen, TheFadeInTakesEighteenFramesUnlessLocked)
{
    MakeScreen();
    // From 0 the angle gains 10 a frame: 170 after 17 frames, 180 after the eighteenth, and two
    // more frames show that it stops there.
    V(gml::kSlot_pulse_angle) = 0;
    Frames(17);
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 170);
    Frames(3);
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 180);
    V(gml::kSlot_pulse_angle) = 0;
    V(gml::kSlot_menu_locked) = 1;
    Frames(3);
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 0);
}

// The strip scrolls left by 0.05 a frame until it passes -144, then jumps back by 144; view 0 tilts by the reveal
// timer of the frame's draw.
TEST_F(LeaderboardScreen, TheStripScrollsAndWrapsAndTheViewTilts)
{
    MakeScreen();
    V(gml::kSlot_scene_value_270) = 0;
    Frame();
    EXPECT_DOUBLE_EQ(Real(gml::kSlot_scene_value_270), -0.05);
    // -143.98 less 0.05 is -144.03, which stands for one frame. The next frame adds 144 in place
    // of the scroll, giving -0.03 and not -0.08.
    V(gml::kSlot_scene_value_270) = -143.98;
    Frame();
    EXPECT_NEAR(Real(gml::kSlot_scene_value_270), -144.03, 1e-9);
    Frame();
    EXPECT_NEAR(Real(gml::kSlot_scene_value_270), -0.03, 1e-9);
    for (int32_t k = 0; k < 4; ++k) {
        // Read before the frame, because the tilt uses the value from before that frame changes
        // it. The angle stays between -2 and 2 degrees.
        const double facing = Real(gml::kSlot_facing);
        Frame();
        EXPECT_DOUBLE_EQ(gml::view_angle.ReadIndex(0).ToReal(), gml::lengthdir_y(2, 2.33 * facing))
            << "facing " << facing;
    }
}

std::string LeaderboardGolden(const char* name) { return std::string(SCENES_GOLDEN_DIR) + "/" + name; }

// One frame signed in with three rows shown, two menu parts, a flash under way; the noise offset, then the
// vignette's rim and radius are the frame's random draws.
TEST_F(LeaderboardScreen, DrawsTheBackdropPartsStripTableFlashAndOverlay)
{
    // Without their own events the parts keep the values set here, and what is drawn of them comes
    // from the screen.
    for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
        Without(obj_title_menu_part, kind);
    for (double x : {100.0, 300.0}) {
        gml::InstanceRecord* part = Create(obj_title_menu_part, x, 200);
        gml::Var(part->instance, gml::kSlot_facing) = x;
        gml::Var(part->instance, gml::kSlot_image_alpha) = 0.5;
    }
    MakeScreen();
    SignIn();
    StorePage(3);
    // Twenty frames are enough to reveal all three rows. Flash and fade are set afterwards, so
    // that the captured frame starts from exactly 0.5 and 40.
    Frames(20);
    V(gml::kSlot_setpiece_flag_161) = 0.5;
    V(gml::kSlot_pulse_angle) = 40;
    // The values are used up in order, so an added random call would shift them and change the
    // golden lines. They are scripted last so that the earlier frames take none.
    ScriptRandom({16384, 8192, 24576});
    KIT_EXPECT_GOLDEN(FrameLines(), LeaderboardGolden("leaderboard_screen_frame.txt"));
}

} // namespace

} // namespace leaderboardscreentest
