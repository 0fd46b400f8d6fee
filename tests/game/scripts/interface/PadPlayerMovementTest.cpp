/*
 * Checks how the pad's movement scripts turn the d-pad and left stick into velocity and position,
 * including walls, blockers, the walking animation and the room's margin. A test prepares a room
 * and a character, overwrites the slots it cares about, then calls Walk once per step; Walk sets
 * the fake pad and runs the movement script for that kind of character. Velocity and position stay
 * on the character between steps, so an expected value depends on all the steps before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/interface/PadPlayerMovement.h"
#include "tests/game/scripts/interface/PadPlayWorld.h"

namespace {

using namespace padplaytest;
using gml::Global;

// What the pad shows during one step: d-pad buttons and the left stick (up positive).
struct Step {
    std::vector<int32_t> dpad;
    double stickX = 0, stickY = 0;
};

// The character's 'P' is at (40, 40) in a room of 96 x 80 with nothing to run into.
const std::vector<std::string> kOpen = {"......", "......", "..P...", "......", "......"};

// A start state, the pad's input step by step and the velocities expected after each step. The
// defaults give the plain player in the open room, without a mask and at rest.
struct MoveCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<double> vx;      // velocity_x after each step
    std::vector<double> vy = {}; // velocity_y after each step, when the case is about it
    int32_t object = obj_player;
    std::vector<std::string> art = kOpen;
    int32_t mask = 0; // chosen when not 0
    double startVx = 0, startVy = 0;
    double startX = 0, startY = 0; // where the character starts, when not at its 'P'
};

std::vector<Step> Repeat(const Step& step, int32_t count) { return std::vector<Step>(size_t(count), step); }

// Scales v by 0.98 a given number of times, as the speed cap does. From (3, 3) the sum of both
// speeds is 6: nine rounds leave about 5.002, the tenth about 4.902, the first value not above 5.
// So Capped(3, 10), about 2.451, is expected on each axis.
double Capped(double v, int32_t times)
{
    for (int32_t i = 0; i < times; ++i)
        v *= 0.98;
    return v;
}

class PadMovement : public PadPlayWorld {
protected:
    GMLObjectInstance* Ready(const std::vector<std::string>& art, int32_t object = obj_player)
    {
        BuildRoom(art);
        return Character(object);
    }
    // Sets the whole left side of the pad each time, so an empty Step releases the d-pad and
    // centres the stick.
    void Show(const Step& step)
    {
        Press({});
        for (int32_t button : step.dpad)
            m_pad.buttons |= kit::PadButtonMask(button);
        m_pad.leftX = step.stickX;
        m_pad.leftY = step.stickY;
    }
    void Walk(GMLObjectInstance* self, const Step& step)
    {
        Show(step);
        // 160 has a movement script of its own; the other characters share the player's.
        if (Slot(self, gml::kSlot_object_index) == obj_player_variant_160)
            gml::scr_pad_movement_variant_160(self, self);
        else
            gml::scr_pad_player_movement(self, self);
    }
};

class MoveCases : public PadMovement, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveCases, VelocityStepByStep)
{
    const MoveCase& c = GetParam();
    GMLObjectInstance* self = Ready(c.art, c.object);
    if (c.mask) {
        Global(gml::kGlobal_mask_number) = c.mask;
        Global(gml::kGlobal_mask_chosen) = 1;
    }
    Slot(self, gml::kSlot_velocity_x) = c.startVx;
    Slot(self, gml::kSlot_velocity_y) = c.startVy;
    // Only startX decides: with startX at 0 the character stays at its 'P', even if startY is
    // given.
    if (c.startX != 0) {
        Slot(self, gml::kSlot_x) = c.startX;
        Slot(self, gml::kSlot_y) = c.startY;
    }
    for (size_t i = 0; i < c.steps.size(); ++i) {
        Walk(self, c.steps[i]);
        // A list may be shorter than the steps; steps beyond its end run unchecked. An empty vy
        // therefore leaves that axis out of the case.
        if (i < c.vx.size()) {
            EXPECT_NEAR(Real(self, gml::kSlot_velocity_x), c.vx[i], 1e-12) << "x after step " << i + 1;
        }
        if (i < c.vy.size()) {
            EXPECT_NEAR(Real(self, gml::kSlot_velocity_y), c.vy[i], 1e-12) << "y after step " << i + 1;
        }
    }
}

const Step kRight{{kDpadRight}};

INSTANTIATE_TEST_SUITE_P(
    Rules, MoveCases,
    testing::Values(
        MoveCase{"DpadFromRestUpToThree", Repeat(kRight, 7), {0.5, 1, 1.5, 2, 2.5, 3, 3}},
        // The limit is tested before the 0.5 is added: 2.5 once, then the limit itself.
        MoveCase{"OnMudPassesTheLimitOnce", Repeat(kRight, 7), {0.5, 1, 1.5, 2, 2.5, 2.25, 2.25}, {}, obj_player,
                 {"......", "..dd..", "P....."}, 0, 0, 0, 40, 24},
        MoveCase{"FullStickIsTheTopSpeed", {{{}, 32768, 0}}, {3}, {0}},
        MoveCase{"FullStickUpIsScreenUp", {{{}, 0, 32768}}, {0}, {-3}},
        MoveCase{"StickAtExactly12000DoesNotRespond", {{{}, 12000, 0}}, {0.5}, {}, obj_player, kOpen, 0, 1},
        MoveCase{"Stick13000IsBrakedInTheSameStep", {{{}, 13000, 0}}, {13000 * 3 / 32768.0 - 0.5}},
        MoveCase{"StickReplacesTheDpad", {{{kDpadLeft}, 20000, 0}}, {20000 * 3 / 32768.0}},
        MoveCase{"DiagonalCappedAtFive", {{{kDpadRight, kDpadDown}}}, {Capped(3, 10)}, {Capped(3, 10)}, obj_player,
                 kOpen, 0, 3, 3},
        MoveCase{"FullDiagonalStickNotCapped", {{{}, 23170, 23170}}, {23170 * 3 / 32768.0}, {-23170 * 3 / 32768.0}},
        MoveCase{"Mask20ReversesTheDpad", {kRight}, {-0.5}, {}, obj_player, kOpen, 20},
        MoveCase{"Mask20ReversesTheStick", {{{}, 32768, 0}, {{}, 0, 32768}}, {-3, 0}, {0, 3}, obj_player, kOpen,
                 20},
        MoveCase{"Mask16IsFour", Repeat(kRight, 9), {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4}, {}, obj_player, kOpen, 16},
        MoveCase{"Variant589IsThreeAndAHalf", Repeat(kRight, 8), {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 3.5}, {},
                 obj_player_variant_589},
        MoveCase{"Variant310IsOneAndAHalf", Repeat(kRight, 4), {0.5, 1, 1.5, 1.5}, {}, obj_player_variant_310},
        MoveCase{"BrakingPassesBelowZeroOnce", Repeat({}, 2), {-0.2, 0}, {}, obj_player, kOpen, 0, 0.3},
        // 160: top speed 2, and a cap at 5 (max_speed + 2 would be 4).
        MoveCase{"Variant160TopSpeedTwo", Repeat(kRight, 5), {0.5, 1, 1.5, 2, 2}, {}, obj_player_variant_160},
        MoveCase{"Variant160CapsAtFive", {Step{}}, {3}, {1.5}, obj_player_variant_160, kOpen, 0, 3.5, 2}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A start position and velocity beside a wall, one step of input and the state expected after it.
// The position is compared as text in the form that Position() writes.
struct WallCase {
    const char* name;
    std::vector<std::string> art;
    double startX, startY, vx, vy;
    Step step;
    const char* position;
    double vxAfter, vyAfter;
};

class WallCases : public PadMovement, public testing::WithParamInterface<WallCase> {};

// A wall (16 x 16) to the right of the character (8 x 8); blocked with no speed across, it slides round the
// corner by max_speed, up first, then down, else comes into contact and stops on that axis.
TEST_P(WallCases, SlideOrContact)
{
    const WallCase& c = GetParam();
    GMLObjectInstance* self = Ready(c.art);
    Slot(self, gml::kSlot_x) = c.startX;
    Slot(self, gml::kSlot_y) = c.startY;
    Slot(self, gml::kSlot_velocity_x) = c.vx;
    Slot(self, gml::kSlot_velocity_y) = c.vy;
    Walk(self, c.step);
    EXPECT_EQ(Position(self), c.position);
    EXPECT_NEAR(Real(self, gml::kSlot_velocity_x), c.vxAfter, 1e-12);
    EXPECT_NEAR(Real(self, gml::kSlot_velocity_y), c.vyAfter, 1e-12);
}

// The wall's left side is at x 64 and the character reaches 4 to its right. From x 58 a speed of
// 2.5 would bring its edge to 64.5, so it is blocked and moves 3 up or down instead, keeping its
// speed. With walls above and below it stops at x 60, exactly touching, with vx 0. In the last
// case vy grows from 1 to 1.5, so there is no slide: x and vx stay and only y moves, to 41.5.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallCases,
    testing::Values(WallCase{"SlidesUpFirst", {"......", "......", "...P#.", "......"}, 58, 34, 2, 0, kRight,
                             "(58, 31)", 2.5, 0},
                    WallCase{"SlidesDownWhenUpIsBlocked", {"......", "....#.", "...P#.", "......"}, 58, 46, 2, 0,
                             kRight, "(58, 49)", 2.5, 0},
                    WallCase{"ContactWhenNoSideIsFree", {"....#.", "....#.", "...P#.", "....#.", "....#."}, 58, 40,
                             3, 0, kRight, "(60, 40)", 0, 0},
                    WallCase{"BlockedWithSpeedAcrossKeepsX", {"....#.", "....#.", "...P#.", "....#.", "....#."}, 58,
                             40, 3, 1, {{kDpadRight, kDpadDown}}, "(58, 41.5)", 3, 1.5}),
    [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// A dialogue box, the chooser 137 or a running execution holds the character: active := 1, nothing moves.
TEST_F(PadMovement, BlockersHoldTheCharacter)
{
    GMLObjectInstance* self = Ready(kOpen);
    Slot(self, gml::kSlot_velocity_x) = 2;
    for (int32_t blocker : {obj_dialogue_box, obj_menu_controller_137}) {
        GMLObjectInstance* made = Make(blocker);
        // Lowered again for each blocker, so that the 1 read below comes from this blocker and not
        // from the one before.
        Slot(self, gml::kSlot_active) = 0;
        Walk(self, kRight);
        EXPECT_EQ(Slot(self, gml::kSlot_active).ToInt(), 1) << blocker;
        EXPECT_EQ(Real(self, gml::kSlot_velocity_x), 2) << blocker;
        EXPECT_EQ(Position(self), "(40, 40)") << blocker;
        // Removed before the next case, so that each blocker is tested without the other.
        gml::instance_destroy(GMLVarHandle(made));
    }
    GMLObjectInstance* scene = Make(obj_scene_164);
    Slot(scene, gml::kSlot_scene_switch) = 1;
    Slot(self, gml::kSlot_persistent) = 1;
    Slot(self, gml::kSlot_active) = 0;
    Walk(self, kRight);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 1);
    EXPECT_EQ(Slot(self, gml::kSlot_active).ToInt(), 1);
    EXPECT_EQ(Position(self), "(40, 40)");
    Slot(scene, gml::kSlot_scene_switch) = 0;
    // The held steps left the velocity at 2, so the first free step adds 0.5 and moves from 40 to
    // 42.5.
    Walk(self, kRight);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0) << "recomputed every call";
    EXPECT_EQ(Position(self), "(42.5, 40)");
}

// Walking advances the legs' phase, the screen value and a walk sprite's frame; stopping zeroes the phase and
// the angle of motion.
TEST_F(PadMovement, WalkingAnimatesAndStoppingResets)
{
    GMLObjectInstance* self = Ready(kOpen);
    GMLObjectInstance* screen = Make(obj_screen_312);
    Slot(screen, gml::kSlot_screen_value_164) = 0.5;
    Slot(self, gml::kSlot_sprite_index) = spr_1;
    Slot(self, gml::kSlot_image_index) = 0;
    Slot(self, gml::kSlot_speed_factor) = 0;
    Slot(self, gml::kSlot_player_flag_99) = 0;
    // One step up from rest gives a speed of 0.5, from which the expected phase (0.05) and frame
    // (0.025) follow. The screen value rises by 0.01, and up is 90 degrees.
    Walk(self, {{kDpadUp}});
    EXPECT_DOUBLE_EQ(Real(self, gml::kSlot_player_flag_99), 0.5 * 0.1 * 1);
    EXPECT_DOUBLE_EQ(Real(self, gml::kSlot_image_index), 0.5 * 0.05);
    EXPECT_DOUBLE_EQ(Real(screen, gml::kSlot_screen_value_164), 0.51);
    EXPECT_EQ(Real(self, gml::kSlot_start_angle), 90);
    // The first empty step brakes the speed of 0.5 to 0; the second runs at rest.
    Walk(self, {});
    Walk(self, {});
    EXPECT_EQ(Real(self, gml::kSlot_player_flag_99), 0);
    EXPECT_EQ(Real(self, gml::kSlot_start_angle), 0);
}

// 160 holding something (a sprite that is no walk) neither brakes nor moves.
TEST_F(PadMovement, Variant160HoldingABodyStays)
{
    GMLObjectInstance* self = Ready(kOpen, obj_player_variant_160);
    Slot(self, gml::kSlot_sprite_index) = spr_372;
    Slot(self, gml::kSlot_velocity_x) = 1;
    // Nothing stands in the way and right is held, so without the held sprite the velocity would
    // grow to 1.5.
    Walk(self, kRight);
    EXPECT_EQ(Real(self, gml::kSlot_velocity_x), 1);
    EXPECT_EQ(Position(self), "(40, 40)");
}

// The character is kept within 64 px of the room: a room 96 x 80.
TEST_F(PadMovement, TheRoomMarginHolds)
{
    GMLObjectInstance* self = Ready(kOpen);
    // Two sides are tested in one step: x is 6 beyond the left limit of -64, and y is 3 beyond the
    // lower limit of 80 + 64 = 144. Both are pulled back to the limit itself.
    Slot(self, gml::kSlot_x) = -70;
    Slot(self, gml::kSlot_y) = 80 + 64 + 3;
    Walk(self, {});
    EXPECT_EQ(Position(self), "(-64, 144)");
}

} // namespace
