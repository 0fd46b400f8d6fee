/*
 * Draws a one-player room through the draw pass and checks what came out, either in the recorded
 * draw lines or in the slots the pass changed on the player. A test builds the room, places the
 * aim cursor through two globals, sets the slots it cares about and then runs the pass. That order
 * matters, because the pass itself turns the player toward the cursor and runs its timers down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/player/PlayerWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace playertest;
using gml::Global;

// rfind with start 0 can match at the very beginning of the line and nowhere else, so this is a
// prefix test; the bool adds 0 or 1.
size_t ItemCount(const std::vector<std::string>& lines)
{
    size_t count = 0;
    for (const std::string& line : lines)
        count += line.rfind("  item ", 0) == 0;
    return count;
}

// The player at (24, 24) drawn by the draw pass, the aim cursor given in room pixels.
class PlayerDraw : public PlayerWorld {
protected:
    // The cursor starts level with the player and to its right, so a first frame faces 0 degrees;
    // the turn test starts from that.
    gml::GMLObjectInstance* Ready()
    {
        BuildRoom({"......", ".P....", "......", "......"});
        gml::GMLObjectInstance* player = MakePlayer();
        Global(gml::kGlobal_gamepad_mode) = 0;
        Aim(80, 24);
        return player;
    }
    void Aim(double x, double y)
    {
        Global(gml::kGlobal_hud_value_b) = x;
        Global(gml::kGlobal_hud_value_a) = y;
    }
    // Returns the lines this pass added, by skipping the ones already recorded. A drawn frame
    // takes one random number, for the glow, so it is scripted before the pass.
    std::vector<std::string> DrawFrame(int32_t glowDraw = 0, bool corners = false)
    {
        Draws().SetSpriteCorners(corners);
        const size_t before = Draws().Lines().size();
        ScriptRandom({glowDraw});
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
};

TEST_F(PlayerDraw, OneFrameGlowShadowsLegsBodyAndMask)
{
    BuildRoom({"......", ".P....", "......", "......"});
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 1;
    gml::GMLObjectInstance* player = MakePlayer();
    Global(gml::kGlobal_gamepad_mode) = 0;
    Aim(24, 80);
    Slot(player, gml::kSlot_attack_cooldown) = 6;
    const std::vector<std::string> lines = DrawFrame(16384);
    KIT_EXPECT_GOLDEN(lines, std::string(PLAYER_GOLDEN_DIR) + "/player_frame.txt");
    EXPECT_EQ(Real(player, gml::kSlot_facing), 270.0) << "turned toward the cursor below";
}

TEST_F(PlayerDraw, APersistentPlayerDrawsNothingAndItsTimersStand)
{
    gml::GMLObjectInstance* player = Ready();
    Slot(player, gml::kSlot_persistent) = 1;
    Slot(player, gml::kSlot_attack_cooldown) = 9;
    Draws().SetSpriteCorners(false);
    DrawPass(); // no random number: the glow is not drawn either
    EXPECT_EQ(ItemCount(Draws().Lines()), 0u);
    EXPECT_EQ(Int(player, gml::kSlot_attack_cooldown), 9);
    // 20 is the value a fresh player holds; one drawn frame would leave 19, as the timer cases
    // below show.
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 20);
}

struct TimerCase {
    const char* name;
    int32_t cooldown;
    // 4 drops by 3 to 1 while 3 is left alone, so the two rows hold the threshold from both sides.
    int32_t cooldownAfter;
};

class PlayerDrawTimers : public PlayerDraw, public testing::WithParamInterface<TimerCase> {};

TEST_P(PlayerDrawTimers, RunDownOncePerDraw)
{
    gml::GMLObjectInstance* player = Ready();
    Slot(player, gml::kSlot_attack_cooldown) = GetParam().cooldown;
    DrawFrame();
    EXPECT_EQ(Int(player, gml::kSlot_attack_cooldown), GetParam().cooldownAfter);
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 19);
}

INSTANTIATE_TEST_SUITE_P(Cooldown, PlayerDrawTimers,
                         testing::Values(TimerCase{"FourBecomesOne", 4, 1}, TimerCase{"ThreeStays", 3, 3},
                                         TimerCase{"ZeroStays", 0, 0}),
                         [](const testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDraw, TheBodyShadowLagsATurnByAFrame)
{
    gml::GMLObjectInstance* player = Ready();
    DrawFrame();
    Aim(24, -40); // straight up
    // Items: legs shadow, body shadow, legs, body.
    std::vector<double> angles = ItemAngles(DrawFrame(0, true));
    ASSERT_EQ(angles.size(), 4u);
    EXPECT_EQ(angles[1], 0.0) << "the shadow keeps last frame's facing";
    EXPECT_EQ(angles[3], 90.0) << "the body turns at once";
    angles = ItemAngles(DrawFrame(0, true));
    EXPECT_EQ(angles[1], 90.0);
    EXPECT_EQ(Real(player, gml::kSlot_facing), 90.0);
}

TEST_F(PlayerDraw, SpriteThreeSixtyFiveFacesTheScene)
{
    gml::GMLObjectInstance* player = Ready();
    Create(obj_scene_133, 80, 100);
    Slot(player, gml::kSlot_sprite_index) = gml::spr_365;
    DrawFrame();
    // The target is a point 20 right of and 12 below the scene's own position: (100, 112). The
    // cursor still lies at angle 0, so a match proves the scene won over it.
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_facing), gml::point_direction(24, 24, 80 + 20, 100 + 12));
}

TEST_F(PlayerDraw, SpriteOneSixtyTwoCarriesSpriteOneSixtyThreeAndUnmirrors)
{
    gml::GMLObjectInstance* player = Ready();
    Slot(player, gml::kSlot_sprite_index) = gml::spr_162;
    Slot(player, gml::kSlot_player_flag_84) = -1;
    const std::vector<std::string> lines = DrawFrame();
    EXPECT_EQ(ItemCount(lines), 4u + 2u) << "legs and body with their shadows, then sprite 163 twice";
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_84), 1);
}

} // namespace
