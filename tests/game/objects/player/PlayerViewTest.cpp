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
