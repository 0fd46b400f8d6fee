#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "platform/Input.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace {

using namespace playertest;
using gml::Global;

// Element 0 of a view array (a name of its own: unity batches join this file with others).
double ViewOrigin(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

int32_t g_pointerX = 0;
int32_t g_pointerY = 0;

double ViewValue(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

// The player's view in a 320 x 320 room seen through a 160 x 90 view; the mouse in the window's pixels.
class PlayerView : public PlayerWorld {
protected:
    void TearDown() override
    {
        if (m_pointerSet)
            gml::ViewHooks() = m_hooks;
        PlayerWorld::TearDown();
    }
    gml::GMLObjectInstance* Ready(double x, double y)
    {
        BuildRoom(std::vector<std::string>(20, std::string(20, '.')));
        // The pointer in place of the kit's, which the world installs when it is built.
        m_hooks = gml::ViewHooks();
        m_pointerSet = true;
        gml::ViewHooks().pointerX = [] { return g_pointerX; };
        gml::ViewHooks().pointerY = [] { return g_pointerY; };
        gml::GMLObjectInstance* player = MakePlayerAt(x, y);
        Global(gml::kGlobal_gamepad_mode) = 0;
        gml::view_wview.Index(0) = 160;
        gml::view_hview.Index(0) = 90;
        return player;
    }
    void Step(gml::GMLObjectInstance* player) { gml::obj_player_step(player, player); }
    void Look(bool held)
    {
        SetKey(Platform::Scancode::LeftShift, held);
        InputPass();
    }
    void Mouse(int32_t x, int32_t y)
    {
        g_pointerX = x;
        g_pointerY = y;
    }

    gml::GMLViewHooks m_hooks;
    bool m_pointerSet = false;
};

struct AimCase {
    const char* name;
    int32_t mouseX, mouseY; // in the 1280 x 720 window
    int32_t mask;
    double aimDx, aimDy; // the aim point from the player
};

class PlayerLookAim : public PlayerView, public testing::WithParamInterface<AimCase> {};

TEST_P(PlayerLookAim, FollowsTheMouseFromThePlayer)
{
    const AimCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(160, 160);
    Global(gml::kGlobal_mask_number) = c.mask;
    Mouse(c.mouseX, c.mouseY);
    Look(true);
    Step(player);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_250), 1);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_115), 160 + c.aimDx);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_116), 160 + c.aimDy);
    EXPECT_EQ(Global(gml::kGlobal_game_array_625).ReadIndex(0).ToInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Mouse, PlayerLookAim,
                         testing::Values(AimCase{"WindowCentreIsThePlayer", 640, 360, 0, 0, 0},
                                         AimCase{"CornerIsHalfAView", 0, 0, 0, -160 / 2, -90 / 2},
                                         AimCase{"CornerWithMaskSevenIsAWholeView", 0, 0, 7, -160, -90}),
                         [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// The look mode's other aim points: the right stick in the pad's two layouts, and the shoulder layout's instant
// centring, which holds with the mouse too. The view starts at (100, 100); the player stands at (160, 160).
struct PadAimCase {
    const char* name;
    int32_t gamepadMode;
    bool shoulderLayout;
    int32_t mask;
    double viewWidth, viewHeight;
    double stickX, stickY; // -32768..32768, up positive
    double screenAngle;
    double aimDx, aimDy; // the aim point from the player
    bool centred;        // the view centres on the aim point at once, else glides a tenth of the way
};

class PlayerPadAim : public PlayerView, public testing::WithParamInterface<PadAimCase> {};

TEST_P(PlayerPadAim, PlacesTheAimPointAndMovesTheView)
{
    const PadAimCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(160, 160);
    std::vector<std::string> sticks;
    FakeStub("scr_pad_left_shoulder_held", [](auto, auto, auto) { return gml::GMLVarHandle(1); });
    FakeStub("scr_pad_right_thumb_x", [&](auto, auto, auto arguments) {
        sticks.push_back("x of pad " + std::to_string(arguments.begin()->ToInt()));
        return gml::GMLVarHandle(c.stickX);
    });
    FakeStub("scr_pad_right_thumb_y", [&](auto, auto, auto arguments) {
        sticks.push_back("y of pad " + std::to_string(arguments.begin()->ToInt()));
        return gml::GMLVarHandle(c.stickY);
    });
    Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
    Global(gml::kGlobal_pad_shoulder_layout) = c.shoulderLayout ? 1 : 0;
    Global(gml::kGlobal_mask_number) = c.mask;
    Slot(player, gml::kSlot_screen_angle_150) = c.screenAngle;
    gml::view_wview.Index(0) = c.viewWidth;
    gml::view_hview.Index(0) = c.viewHeight;
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 100;
    Mouse(0, 0);
    Look(c.gamepadMode == 0);
    Step(player);

    EXPECT_NEAR(Real(player, gml::kSlot_player_value_115), 160 + c.aimDx, 1e-9);
    EXPECT_NEAR(Real(player, gml::kSlot_player_value_116), 160 + c.aimDy, 1e-9);
    const double startX = 100 + c.viewWidth / 2, startY = 100 + c.viewHeight / 2;
    // The glide goes through the game's sine table: close to the straight tenth, not exactly it.
    const double share = c.centred ? 1.0 : 0.1, near = c.centred ? 1e-9 : 0.05;
    EXPECT_NEAR(ViewOrigin(gml::view_xview) + c.viewWidth / 2, startX + share * (160 + c.aimDx - startX), near);
    EXPECT_NEAR(ViewOrigin(gml::view_yview) + c.viewHeight / 2, startY + share * (160 + c.aimDy - startY), near);
    if (c.gamepadMode == 1)
        EXPECT_EQ(sticks, (std::vector<std::string>{"x of pad 0", "y of pad 0"}));
    else
        EXPECT_TRUE(sticks.empty()) << "the keyboard reads no stick";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlayerPadAim,
    testing::Values(
        // Shoulder layout: 24 px along screen_angle_150, the stick adding at most w / 960 across and h / 544 down.
        PadAimCase{"ShoulderStickAtRest", 1, true, 0, 160, 90, 0, 0, 0, 24, 0, true},
        PadAimCase{"ShoulderStickUpRight", 1, true, 0, 160, 90, 32768, 32768, 0, 24 + 160.0 / 960, -90.0 / 544, true},
        PadAimCase{"ShoulderStickDownLeft", 1, true, 0, 160, 90, -32768, -32768, 0, 24 - 160.0 / 960, 90.0 / 544,
                   true},
        PadAimCase{"ShoulderScreenAngleUp", 1, true, 0, 160, 90, 0, 0, 90, 0, -24, true},
        PadAimCase{"ShoulderClampedAcrossToHalfASmallView", 1, true, 0, 40, 30, 0, 0, 0, 40 * 0.5, 0, true},
        PadAimCase{"ShoulderClampedUpToHalfASmallView", 1, true, 0, 40, 30, 0, 0, 90, 0, -30 * 0.5, true},
        PadAimCase{"ShoulderMaskSevenDoublesTheClamp", 1, true, 7, 40, 30, 0, 0, 0, 24, 0, true},
        // Trigger layout: the stick scaled 0.006 across and 0.004 down, times the speed factor; the view glides.
        PadAimCase{"TriggerStick", 1, false, 0, 160, 90, 1000, 1000, 0, 1000 * 0.006, -1000 * 0.004, false},
        PadAimCase{"TriggerStickMaskSeven", 1, false, 7, 160, 90, 1000, -1000, 0, 2 * 1000 * 0.006, 2 * 1000 * 0.004,
                   false},
        // The shoulder layout centres at once on the mouse aim point too.
        PadAimCase{"KeyboardInShoulderLayoutCentres", 0, true, 0, 160, 90, 0, 0, 0, -160 / 2, -90 / 2, true},
        PadAimCase{"KeyboardInTriggerLayoutGlides", 0, false, 0, 160, 90, 0, 0, 0, -160 / 2, -90 / 2, false}),
    [](const testing::TestParamInfo<PadAimCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerView, TheGlideCoversAboutSixtyFivePercentInTenSteps)
{
    gml::GMLObjectInstance* player = Ready(160, 160);
    // The aim point lies 24 px right of the player (facing 0); the view starts 100 px left of it.
    gml::view_xview.Index(0) = 160 + 24 - 80 - 100;
    gml::view_yview.Index(0) = 160 - 45;
    for (int step = 0; step < 10; ++step)
        Step(player);
    const double covered = (ViewValue(gml::view_xview) - (160 + 24 - 80 - 100)) / 100;
    EXPECT_NEAR(covered, 1 - std::pow(0.9, 10), 1e-3);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_205), ViewValue(gml::view_xview)) << "the step keeps the view";
}

TEST_F(PlayerView, NoTiltAtTheRoomCentre)
{
    gml::GMLObjectInstance* player = Ready(160, 160);
    gml::view_angle.Index(0) = 5;
    Step(player);
    EXPECT_EQ(ViewValue(gml::view_angle), 0.0);
    Slot(player, gml::kSlot_x) = 160 + 80;
    Slot(player, gml::kSlot_y) = 160 - 80;
    Step(player);
    EXPECT_NEAR(ViewValue(gml::view_angle), -(std::hypot(80, 80) / 160) * std::sin(2 * M_PI / 4), 1e-3)
        << "up and right of the centre: -(d / 160) sin(2 theta)";
}

TEST_F(PlayerView, AMinimisedWindowKeepsTheLastView)
{
    gml::GMLObjectInstance* player = Ready(160, 160);
    gml::view_xview.Index(0) = 7;
    gml::view_yview.Index(0) = 9;
    const auto width = gml::HostHooks().getWindowWidth;
    gml::HostHooks().getWindowWidth = [] { return int32_t(0); };
    Mouse(0, 0);
    Look(true);
    Step(player);
    gml::HostHooks().getWindowWidth = width;
    EXPECT_EQ(ViewValue(gml::view_xview), 7.0);
    EXPECT_EQ(ViewValue(gml::view_yview), 9.0);
}

struct FrozenCase {
    const char* name;
    std::vector<std::string> art;
    double stepX, stepY;
    const char* position;
};

class PlayerFrozenWalk : public PlayerWorld, public testing::WithParamInterface<FrozenCase> {};

TEST_P(PlayerFrozenWalk, DriftsPerAxisAndSkipsTheWalk)
{
    const FrozenCase& c = GetParam();
    BuildRoom(c.art);
    gml::GMLObjectInstance* player = MakePlayer();
    Global(gml::kGlobal_gamepad_mode) = 0;
    int32_t walks = 0;
    FakeStub("scr_player_movement", [&walks](auto, auto, auto) {
        ++walks;
        return gml::GMLVarHandle();
    });
    Slot(First(obj_level_controller), gml::kSlot_menu_locked) = 1;
    Slot(player, gml::kSlot_persistent) = 1;
    Slot(player, gml::kSlot_step_x) = c.stepX;
    Slot(player, gml::kSlot_step_y) = c.stepY;
    gml::obj_player_step(player, player);
    EXPECT_EQ(Position(player), c.position);
    EXPECT_EQ(walks, 0);
    EXPECT_NEAR(Real(player, gml::kSlot_player_flag_99), 0.4, 1e-12);
    EXPECT_NEAR(Real(player, gml::kSlot_image_index), 0.15, 1e-12);
    Slot(player, gml::kSlot_persistent) = 0;
    gml::obj_player_step(player, player);
    EXPECT_EQ(walks, 1) << "not persistent: the walk runs";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, PlayerFrozenWalk,
    testing::Values(FrozenCase{"Open", {"L...", ".P..", "....", "...."}, 3, 2, "(27, 26)"},
                    // x first: the move right is blocked, then the move down is tested from the old x.
                    FrozenCase{"WallRight", {"L...", ".P#.", "....", "...."}, 6, 2, "(24, 26)"},
                    FrozenCase{"WallBelow", {"L...", ".P..", ".#..", "...."}, 3, 6, "(27, 24)"}),
    [](const testing::TestParamInfo<FrozenCase>& info) { return std::string(info.param.name); });

} // namespace
