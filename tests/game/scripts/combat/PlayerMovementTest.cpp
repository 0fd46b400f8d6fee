/*
 * Tests two movement scripts, gml::scr_player_movement and its view-relative variant, by calling
 * them directly on a player placed in a small text-drawn room. A test builds the room, sets slots
 * and globals by hand, sends the held keys through an input pass, runs the script and then reads
 * velocity, position and flags back from the player's slots. Setup comes before the call because
 * the script takes its state from those shared slots and globals. One test runs whole frames
 * instead, to see where a held diagonal finally stops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/combat/PlayerMovement.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "platform/Input.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace {

using namespace playertest;
using gml::Global;
using Platform::Scancode;

// Keys held for one step of the script: the default bindings W, S, A, D.
struct Keys {
    bool w = false, a = false, s = false, d = false;
};

class PlayerMovementWorld : public PlayerWorld {
protected:
    // Builds the room before the player, since the player starts at the art's 'P'. A cell is 16 px
    // wide and high, so a 'P' in column 2, row 2 puts the player at that cell's centre, (40, 40).
    gml::GMLObjectInstance* Ready(const std::vector<std::string>& art)
    {
        BuildRoom(art);
        gml::GMLObjectInstance* player = MakePlayer();
        // Selects the keyboard branch; with 1 here the script hands the step to the pad script and
        // leaves the keys unread.
        Global(gml::kGlobal_gamepad_mode) = 0;
        return player;
    }
    // Writes all four keys on every call, so a key left out of the argument is released, not left
    // over from an earlier call.
    void Hold(Keys keys)
    {
        SetKey(Scancode::W, keys.w);
        SetKey(Scancode::A, keys.a);
        SetKey(Scancode::S, keys.s);
        SetKey(Scancode::D, keys.d);
        InputPass();
    }
    // One input pass serves the whole run: the keys stay held across the count, with no new press
    // between steps.
    void Steps(gml::GMLObjectInstance* player, Keys keys, int32_t count)
    {
        Hold(keys);
        for (int32_t i = 0; i < count; ++i)
            gml::scr_player_movement(player, player);
    }
};

struct MoveCase {
    const char* name;
    std::vector<std::string> art; // 'P' where the player starts
    // 0 leaves the mask globals as the fixture set them, so a case cannot ask for mask 0 as a
    // chosen mask.
    int32_t mask = 0;             // chosen when not 0
    double vx = 0, vy = 0;        // velocity before
    Keys keys;
    int32_t steps = 1;
    double vxAfter = 0, vyAfter = 0;
    const char* position = nullptr; // where the player ends, when the case is about it
    double maxSpeed = 3;
    // startX decides for both: while it is 0, startY is ignored.
    double startX = 0, startY = 0; // where the player is put before the step, when not at its 'P'
};

const std::vector<std::string> kOpen = {"......", "......", "..P...", "......", "......"};

// Expected speed after repeated 2 % cuts. In the diagonal case 2.5 grows to 3 on both axes, a sum
// of 6; nine cuts leave about 5.002, still above 5, and the tenth gives about 4.902, so the limit
// applies to the sum of the two speeds, not to the diagonal's length.
double Scaled(double v, int32_t times) { return v * std::pow(0.98, times); }

class PlayerMovementCases : public PlayerMovementWorld, public testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerMovementCases, KeysVelocityAndWalls)
{
    const MoveCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(c.art);
    if (c.mask) {
        // The number counts together with mask_chosen, so both are set.
        Global(gml::kGlobal_mask_number) = c.mask;
        Global(gml::kGlobal_mask_chosen) = 1;
    }
    if (c.startX != 0) {
        Slot(player, gml::kSlot_x) = c.startX;
        Slot(player, gml::kSlot_y) = c.startY;
    }
    Slot(player, gml::kSlot_velocity_x) = c.vx;
    Slot(player, gml::kSlot_velocity_y) = c.vy;
    Steps(player, c.keys, c.steps);
    // A tolerance is needed because results such as 0.3 - 0.5 are not exact in binary.
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_x), c.vxAfter, 1e-12);
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_y), c.vyAfter, 1e-12);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_max_speed), c.maxSpeed);
    // The wall cases end at contact: at x 60 the body's right edge is 63, right beside a wall that
    // begins at 64.
    if (c.position) {
        EXPECT_EQ(Position(player), c.position);
    }
}

// A key adds 0.5 per step, so six steps reach 3. Without keys, friction takes 0.5 off a positive
// speed even past zero: 0.3 becomes -0.2, and the next step sets that small negative to 0, while
// -2 becomes -1.5. A and D together add nothing yet still count as held, so a speed of 1 stays 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerMovementCases,
    testing::Values(
        MoveCase{"OneKeyReachesThreeInSixSteps", kOpen, 0, 0, 0, {.d = true}, 6, 3, 0},
        MoveCase{"OneKeyStaysAtTheLimit", kOpen, 0, 0, 0, {.d = true}, 9, 3, 0},
        MoveCase{"FrictionTakesAPositiveRemainderBelowZeroFirst", kOpen, 0, 0.3, 0, {}, 1, -0.2, 0},
        MoveCase{"FrictionThenStops", kOpen, 0, 0.3, 0, {}, 2, 0, 0},
        MoveCase{"FrictionStopsASmallNegativeAtOnce", kOpen, 0, -0.3, 0, {}, 1, 0, 0},
        MoveCase{"FrictionSlowsANegative", kOpen, 0, -2, 0, {}, 1, -1.5, 0},
        MoveCase{"OppositeKeysCancelWithoutFriction", kOpen, 0, 1, 0, {.a = true, .d = true}, 1, 1, 0},
        MoveCase{"DiagonalScaledUntilFive", kOpen, 0, 2.5, -2.5, {.w = true, .d = true}, 1, Scaled(3, 10),
                 Scaled(-3, 10)},
        MoveCase{"MaskTwentyMirrorsTheKeys", kOpen, 20, 0, 0, {.w = true, .a = true}, 1, 0.5, 0.5},
        MoveCase{"MaskSixteenIsFour", kOpen, 16, 0, 0, {}, 1, 0, 0, nullptr, 4},
        MoveCase{"DecalWinsOverMaskSixteen", {"......", "......", "..Pd..", "......"}, 16, 0, 0, {}, 1, 0, 0,
                 nullptr, 2.25, 52, 40},
        // Right into the top of a wall (x 64..79, y 32..47) with the spot 8 px higher free: the player rounds
        // the corner upwards by max_speed and keeps its velocity.
        MoveCase{"CornerSlideUp", {"......", "......", "...P#.", "......"}, 0, 2, 0, {.d = true}, 1, 2.5, 0,
                 "(60, 31)", 3, 60, 34},
        MoveCase{"ContactWhenNoCornerIsFree", {"....#.", "....#.", "...P#.", "....#.", "....#."}, 0, 3, 0,
                 {.d = true}, 1, 0, 0, "(60, 40)", 3, 58, 40},
        MoveCase{"DiagonalIntoAWallStopsThatAxisOnly", {"....#.", "....#.", "...P#.", "....#.", "....#."}, 0, 3,
                 1, {.s = true, .d = true}, 1, 3, 1.5, "(58, 41.5)", 3, 58, 40}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerMovementWorld, TheRoomMarginHoldsSixtyFourOutside)
{
    gml::GMLObjectInstance* player = Ready(kOpen);
    Slot(player, gml::kSlot_x) = -70;
    // Five rows of 16 px make the room 80 high, so y starts at 144, exactly on the limit, while x
    // starts 6 px beyond its own.
    Slot(player, gml::kSlot_y) = (gml::room_height + 64).ToReal();
    Steps(player, {}, 1);
    EXPECT_EQ(Position(player), "(-64, 144)") << "x put back; y exactly at the margin stays";
}

TEST_F(PlayerMovementWorld, ThePadDoesTheWholeStep)
{
    gml::GMLObjectInstance* player = Ready(kOpen);
    Hold({.d = true}); // a key press makes the keyboard the device: the pad is chosen after it
    Global(gml::kGlobal_gamepad_mode) = 1;
    Slot(player, gml::kSlot_velocity_x) = 1;
    gml::scr_player_movement(player, player);
    EXPECT_EQ(m_calls.back(), "scr_pad_player_movement");
    // D is still held, so the keyboard path would have made this 1.5; an unchanged 1 shows that
    // neither keys nor friction were applied.
    EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 1.0);
    EXPECT_EQ(Position(player), "(40, 40)");
}

TEST_F(PlayerMovementWorld, WalkingFillsTheLegsAndTheScreenValue)
{
    gml::GMLObjectInstance* player = Ready(kOpen);
    gml::InstanceRecord* screen = Create(obj_screen_312);
    Slot(screen->instance, gml::kSlot_screen_value_164) = 0.5;
    Steps(player, {.d = true}, 1);
    EXPECT_NEAR(Real(player, gml::kSlot_player_flag_99), 0.05, 1e-12);
    EXPECT_NEAR(Real(screen->instance, gml::kSlot_screen_value_164), 0.51, 1e-12);
    EXPECT_EQ(Real(player, gml::kSlot_start_angle), 0.0);
    // The first keyless step takes the speed from 0.5 to 0; the second starts from rest.
    Steps(player, {}, 2);
    EXPECT_EQ(Real(player, gml::kSlot_player_flag_99), 0.0) << "at rest the legs stand";
}

// W and D held through whole frames: the player walks up and right until the wall stops it.
TEST_F(PlayerMovementWorld, HeldIntoACornerThePlayerStopsAtTheWalls)
{
    gml::GMLObjectInstance* player = Ready({"######", "#....#", "#....#", "#.P..#", "######"});
    SetKey(Scancode::W, true);
    SetKey(Scancode::D, true);
    ScriptRandom(std::vector<int32_t>(30, 0)); // the glow's draw in each frame
    // Whole frames also run the player's drawing, so the script needs one draw for each of the 29
    // + 1 frames.
    Frames(29);
    const std::string before = Position(player);
    Frames(1);
    EXPECT_EQ(Position(player), before) << "stopped";
    // The inner room is x 16..79 and y 16..63; the 8 x 8 body (x - 4 .. x + 3) stops short of its top right.
    EXPECT_GT(Real(player, gml::kSlot_x), 76 - 3.0);
    // At x 76 the right edge is 79, the last free column, and at y 20 the top edge is 16. The
    // player may halt short of either by less than one full step of 3 px.
    EXPECT_LE(Real(player, gml::kSlot_x), 76.0);
    EXPECT_GE(Real(player, gml::kSlot_y), 20.0);
    EXPECT_LT(Real(player, gml::kSlot_y), 20 + 3.0);
}

TEST_F(PlayerMovementWorld, AMenuHoldsThePlayer)
{
    gml::GMLObjectInstance* player = Ready(kOpen);
    Create(obj_menu_controller_137);
    Slot(player, gml::kSlot_velocity_x) = 1;
    Steps(player, {.d = true}, 1);
    EXPECT_EQ(Int(player, gml::kSlot_active), 1);
    // Neither the held D (which would give 1.5) nor friction touches the speed while the menu
    // exists.
    EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 1.0);
}

// ---- view-relative movement ----

class PlayerViewMovement : public PlayerMovementWorld {
protected:
    void StepView(gml::GMLObjectInstance* player, Keys keys)
    {
        Hold(keys);
        gml::scr_player_movement_view(player, player);
    }
};

// Here a key adds 0.25, half of the plain script's step, along the view's own up: at angle 0 that
// is -y, at 90 it is +x.
TEST_F(PlayerViewMovement, UpFollowsTheViewAngle)
{
    gml::GMLObjectInstance* player = Ready(kOpen);
    gml::view_angle.Index(0) = 0;
    StepView(player, {.w = true});
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_x), 0, 1e-12);
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_y), -0.25, 1e-12);
    // Clears the first step's speed so that the second result comes from the turned view alone.
    Slot(player, gml::kSlot_velocity_y) = 0;
    gml::view_angle.Index(0) = 90;
    StepView(player, {.w = true});
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_x), 0.25, 1e-12) << "a held key keeps friction off both axes";
    EXPECT_NEAR(Real(player, gml::kSlot_velocity_y), 0, 1e-12);
}

// With the angle at 0, x is held between -1.75 and 2.25, two either side of 0.25, while y stops at
// -2.
TEST_F(PlayerViewMovement, TheCapIsOffCentreByTheTempAngle)
{
    gml::GMLObjectInstance* player = Ready(kOpen);
    Global(gml::kGlobal_temp_angle) = 0;
    Slot(player, gml::kSlot_velocity_x) = 3;
    Slot(player, gml::kSlot_velocity_y) = -3;
    StepView(player, {.d = true});
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_velocity_x), 2.25);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_velocity_y), -2);
    Slot(player, gml::kSlot_velocity_x) = -3;
    StepView(player, {.a = true});
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_velocity_x), -1.75);
}

TEST_F(PlayerViewMovement, AFullScreenValueStopsThePlayerInSprite570)
{
    gml::GMLObjectInstance* player = Ready(kOpen);
    gml::InstanceRecord* screen = Create(obj_screen_312);
    Slot(screen->instance, gml::kSlot_screen_value_164) = 1.25;
    StepView(player, {.d = true});
    EXPECT_TRUE(Slot(player, gml::kSlot_sprite_index) == gml::spr_570);
    EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 0.0);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_image_speed), 0.15);
    // Comparing the whole list also proves that the sound started once.
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 69 snd_69 gain 1"});
    // D is held again, yet the speed stays 0: the stop outlasts the step that caused it.
    StepView(player, {.d = true});
    EXPECT_EQ(Int(player, gml::kSlot_active), 1) << "from then on the player is held";
    EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 0.0);
}

} // namespace
