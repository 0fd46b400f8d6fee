/*
 * Drives the draw pass of character 67 and checks both what it paints and what it changes on the
 * character. ReadyDraw builds the room and sets an aim point, the test writes slots on the
 * character, and DrawFrame runs one pass and returns the log lines it added. Items and Glow read
 * those lines back as counts and numbers. Drawing also advances state such as the facing, the
 * timers and the talk animation, so slots are checked after the frame, and repeated frames build
 * on each other.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gml/builtins/instances/GMLInstances.h"
#include "tests/support/GoldenLines.h"
#include "tests/game/objects/player_variants/Variant67World.h"
#include "tests/support/SourcePaths.h"

namespace variant67test {

using namespace playertest;
using gml::Global;

// Character 67 at (24, 24) in a room with the aim point given in room pixels; each frame's draw-log lines.
class Variant67Draw : public Variant67World {
protected:
    gml::GMLObjectInstance* ReadyDraw()
    {
        gml::GMLObjectInstance* character = ReadyCharacter({"......", ".P....", "......", "......"});
        Aim(80, 24);
        return character;
    }
    // The x goes to hud_value_b and the y to hud_value_a; swapping them would turn every expected
    // angle.
    void Aim(double x, double y)
    {
        Global(gml::kGlobal_hud_value_b) = x;
        Global(gml::kGlobal_hud_value_a) = y;
    }
    // Scripts a single random number, the glow's, so glowDraw alone settles the glow's size within
    // its range.
    std::vector<std::string> DrawFrame(int32_t glowDraw = kHalf, bool corners = false)
    {
        Draws().SetSpriteCorners(corners);
        // The log keeps growing across frames, so its length is noted first and the lines from
        // there on belong to this frame. A count stays usable while the log grows, which an
        // iterator might not.
        const size_t before = Draws().Lines().size();
        ScriptRandom({glowDraw});
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    static size_t Items(const std::vector<std::string>& lines)
    {
        size_t count = 0;
        // rfind with position 0 can match at the start of the line alone, so this is a prefix
        // test, and the bool adds 0 or 1.
        for (const std::string& line : lines)
            count += line.rfind("  item ", 0) == 0;
        return count;
    }
    // The glow's radius and centre grey (0..255) from its circle line ("circle x y z diameter inner r g b a ...").
    static std::pair<double, double> Glow(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            if (line.rfind("circle ", 0) != 0)
                continue;
            // The second read into word skips the inner field, and red alone stands for the grey.
            // A diameter of 96 gives radius 48.
            std::istringstream in(line);
            std::string word;
            double x, y, z, diameter, grey;
            in >> word >> x >> y >> z >> diameter >> word >> grey;
            return {diameter / 2, grey * 255};
        }
        // No circle line was found. A drawn radius is not negative, so -1 cannot be mistaken for a
        // glow.
        return {-1, -1};
    }
};

TEST_F(Variant67Draw, OneFrameGlowLegsBodyWeaponAndMask)
{
    gml::GMLObjectInstance* character = ReadyDraw();
    Global(gml::kGlobal_mask_number) = 1;
    Slot(character, gml::kSlot_has_mask) = 1;
    Slot(character, gml::kSlot_sprite_index) = gml::spr_162;
    Slot(character, gml::kSlot_image_index) = 2;
    // Starts mirrored, so the 1 expected after the frame has to come from the draw pass.
    Slot(character, gml::kSlot_player_flag_84) = -1;
    Slot(character, gml::kSlot_attack_cooldown) = 10;
    Slot(character, gml::kSlot_delay_timer) = 3;
    Aim(24, 80);
    const std::vector<std::string> lines = DrawFrame(kHalf, true);
    KIT_EXPECT_GOLDEN(lines, std::string(VARIANT_GOLDEN_DIR) + "/variant67_frame.txt");
    EXPECT_EQ(Items(lines), 4u + 2u + 2u) << "legs and body with shadows, the weapon and its shadow, the mask";
    // Angles run counter-clockwise while y grows downward, so a point straight below is at 270.
    EXPECT_EQ(Real(character, gml::kSlot_facing), 270) << "toward the aim point below";
    EXPECT_EQ(Int(character, gml::kSlot_player_flag_84), 1) << "the weapon unmirrors the body";
    EXPECT_EQ(Int(character, gml::kSlot_attack_cooldown), 7);
    EXPECT_EQ(Int(character, gml::kSlot_delay_timer), 2);
}

// The cases fit a radius of 48 + cooldown + up to 6 from the draw, and a grey of 30 + 2 x
// cooldown: cooldown 10 gives 58 to 64 and grey 50. The cooldown counts as it was before the frame
// lowers it, here to 7, while a cooldown of 3 stays at 3.
struct GlowCase {
    const char* name;
    int32_t cooldown;
    int32_t draw;
    double radius, grey;
    int32_t cooldownAfter;
};

class Variant67Glow : public Variant67Draw, public testing::WithParamInterface<GlowCase> {};

TEST_P(Variant67Glow, RadiusGreyAndCooldown)
{
    const GlowCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyDraw();
    Slot(character, gml::kSlot_attack_cooldown) = c.cooldown;
    const std::pair<double, double> glow = Glow(DrawFrame(c.draw));
    EXPECT_NEAR(glow.first, c.radius, 1e-3);
    EXPECT_NEAR(glow.second, c.grey, 0.01);
    EXPECT_EQ(Int(character, gml::kSlot_attack_cooldown), c.cooldownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Variant67Glow,
    testing::Values(GlowCase{"RestingSmallest", 0, 0, 48, 30, 0}, GlowCase{"RestingLargest", 0, 32767, 54, 30, 0},
                    GlowCase{"AfterAttackSmallest", 10, 0, 58, 50, 7},
                    GlowCase{"AfterAttackLargest", 10, 32767, 64, 50, 7}, GlowCase{"ThreeStays", 3, 0, 51, 36, 3}),
    CaseName<GlowCase>);

TEST_F(Variant67Draw, APersistentCharacterDrawsNothingAndItsTimersStand)
{
    gml::GMLObjectInstance* character = ReadyDraw();
    Slot(character, gml::kSlot_persistent) = 1;
    // Both timers are nonzero, so a count-down would show.
    Slot(character, gml::kSlot_attack_cooldown) = 9;
    Slot(character, gml::kSlot_delay_timer) = 4;
    Draws().SetSpriteCorners(false);
    const size_t before = Draws().Lines().size();
    DrawPass(); // no random number: the glow is not drawn either
    const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
    EXPECT_EQ(Items(lines), 0u);
    EXPECT_EQ(Glow(lines).first, -1);
    EXPECT_EQ(Int(character, gml::kSlot_attack_cooldown), 9);
    EXPECT_EQ(Int(character, gml::kSlot_delay_timer), 4);
}

struct FacingCase {
    const char* name;
    int32_t flag290;
    int32_t gamepadMode;
    int32_t control;
    double stepStartX; // the character stands at 24
    // The handle's address is kept and the handle itself is read in the test body, not when the
    // case table is built.
    const gml::GMLVarHandle* sprite;
    double facing;     // from 45
};

class Variant67Facing : public Variant67Draw, public testing::WithParamInterface<FacingCase> {};

// The aim point lies below (270); the pad aims at 120; the character moved right from stepStartX.
TEST_P(Variant67Facing, FromTheAimThePadOrTheLastMove)
{
    const FacingCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyDraw();
    Aim(24, 80);
    // 120 differs from the aim (270), the old facing (45), the movement (0) and the sprite's own
    // angle (90), so the result tells which source won.
    FakeStub("scr_pad_aim_direction", [](auto, auto, auto) { return gml::GMLVarHandle(120); });
    Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
    Slot(character, gml::kSlot_player_flag_290) = c.flag290;
    Slot(character, gml::kSlot_show_talk_indicator) = c.control;
    Slot(character, gml::kSlot_step_start_x) = c.stepStartX;
    Slot(character, gml::kSlot_step_start_y) = 24;
    Slot(character, gml::kSlot_sprite_index) = *c.sprite;
    Slot(character, gml::kSlot_facing) = 45;
    DrawFrame();
    EXPECT_EQ(Real(character, gml::kSlot_facing), c.facing);
}

// With the pad held, a move from 20 to 24 turns the character to 0, but a move of 0.05 is too
// small and leaves the aim's 270, not the old 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, Variant67Facing,
    testing::Values(FacingCase{"Mouse", 1, 0, 1, 24, &gml::spr_1, 270},
                    FacingCase{"Flag290Off", 0, 0, 1, 24, &gml::spr_1, 45},
                    FacingCase{"PadInControl", 1, 1, 1, 24, &gml::spr_1, 120},
                    FacingCase{"PadHeldMovedRight", 1, 1, 0, 20, &gml::spr_1, 0},
                    FacingCase{"PadHeldBarelyMovedKeepsTheAim", 1, 1, 0, 24 - 0.05, &gml::spr_1, 270},
                    FacingCase{"Sprite667LooksUp", 0, 0, 1, 24, &gml::spr_667, 90}),
    CaseName<FacingCase>);

TEST_F(Variant67Draw, TheTalkSpriteRunsToFrame3WhileTheBoxLastsThenEnds)
{
    gml::GMLObjectInstance* character = ReadyDraw();
    Slot(character, gml::kSlot_sprite_index) = gml::spr_439;
    // One step of 0.15 passes 3 (3.05), so the second frame must leave the value alone.
    Slot(character, gml::kSlot_image_index) = 2.9;
    gml::InstanceRecord* box = Create(obj_dialogue_box, 0, 0);
    DrawFrame();
    EXPECT_DOUBLE_EQ(Real(character, gml::kSlot_image_index), 2.9 + 0.15);
    DrawFrame();
    EXPECT_DOUBLE_EQ(Real(character, gml::kSlot_image_index), 2.9 + 0.15) << "stopped past 3";
    gml::instance_destroy(box->instance);
    // Completes the destruction, so the next frame finds no box and puts spr_1 back.
    gml::instance_destroy_flush();
    DrawFrame();
    EXPECT_TRUE(Slot(character, gml::kSlot_sprite_index) == gml::spr_1);
}

struct MaskStageCase {
    const char* name;
    double frame;
    size_t extraItems; // beyond the four of legs and body
    double lastX;      // the last item's centre (facing right from x 24)
};

class Variant67MaskOn : public Variant67Draw, public testing::WithParamInterface<MaskStageCase> {};

TEST_P(Variant67MaskOn, TheMaskMovesIn)
{
    const MaskStageCase& c = GetParam();
    gml::GMLObjectInstance* character = ReadyDraw();
    Global(gml::kGlobal_mask_number) = 2;
    Slot(character, gml::kSlot_sprite_index) = gml::spr_985;
    Slot(character, gml::kSlot_image_index) = c.frame;
    const std::vector<kit::DrawItem> items = kit::DrawItems(DrawFrame(kHalf, true));
    // Stops the test on a wrong count, since back() on an empty list is undefined.
    ASSERT_EQ(items.size(), 4 + c.extraItems);
    EXPECT_NEAR(items.back().x, c.lastX, 1e-3);
}

// The incoming mask sits 4, 6, then 7 px ahead of x 24. At frame 2.5 two extra items are still
// drawn at 24, and from frame 16 there are none, so the last item is one of the four of legs and
// body.
INSTANTIATE_TEST_SUITE_P(Stages, Variant67MaskOn,
                         testing::Values(MaskStageCase{"WornMaskFirst", 2.5, 2, 24},
                                         MaskStageCase{"At4Pixels", 3.5, 1, 28}, MaskStageCase{"At6Pixels", 4.2, 1, 30},
                                         MaskStageCase{"At7Pixels", 15.9, 1, 31},
                                         MaskStageCase{"OnFromFrame16", 16, 0, 24}),
                         CaseName<MaskStageCase>);

} // namespace variant67test
