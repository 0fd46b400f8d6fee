/*
 * Drives two executions, 112 and 203, by calling their step handlers directly, and checks the
 * blow, the end and where the player is left. FrameExecution counts step calls: up to the blow,
 * then on to the last step, where the execution gives way to a corpse, a popup and the player.
 * Random draws are scripted right before the step that takes them, so a handler that draws more,
 * fewer or in another order needs its script changed too. FrameExecutionPush skips the run by
 * setting the frame and body_state by hand, so that a single step ends the execution beside a
 * wall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/executions/Execution112.h"
#include "tests/game/objects/executions/ExecutionWorld.h"

namespace {

using namespace executiontest;
using gml::Global;

// One execution with its timing and expected results. blowStep and endStep count step calls from
// 1, so blowStep 20 means 19 calls without effect and the blow in the 20th.
struct FrameCase {
    const char* name;
    int32_t object;
    int32_t mask;
    bool unarmedLook;
    int32_t blowStep;
    int32_t endStep;
    std::vector<std::string> blowSounds;
    double blowShake;
    size_t drops;
    std::string popup;
    double score;
    double multiplier; // after the end
    std::string caption;
    int32_t corpse;
    // -1 means that the end step is given no random draw and the corpse's frame is not compared; 0
    // or more is scripted as that draw and expected on the corpse.
    double corpseFrame;
    int32_t playerSprite;
};

class FrameExecution : public ExecutionWorld, public testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(std::vector<std::string>(12, std::string(16, '.')));
    }
    // Any object other than 112 gets 203's handler, so a new object in the cases needs its own
    // branch here.
    static void Step(gml::GMLObjectInstance* execution, int32_t object)
    {
        if (object == obj_execution_112)
            gml::obj_execution_112_step(execution, execution);
        else
            gml::obj_execution_203_step(execution, execution);
    }
};

// The frames before the blow and between the blow and the end draw nothing (a draw there fails the test).
TEST_P(FrameExecution, BlowsAtItsFrameAndEndsAtItsLast)
{
    const FrameCase& c = GetParam();
    Global(gml::kGlobal_mask_number) = c.mask;
    Global(gml::kGlobal_score) = 0;
    // Zeroed so that the value read after the blow is the blow's own shake, 4 for 112 and 0 for
    // 203.
    Global(gml::kGlobal_screen_shake) = 0;
    gml::GMLObjectInstance* execution = Create(c.object, 40, 40)->instance;
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 0.0);
    Slot(execution, gml::kSlot_image_angle) = 0;
    Slot(execution, gml::kSlot_alt_unarmed_look) = c.unarmedLook ? 1 : 0;

    for (int32_t step = 1; step < c.blowStep; ++step)
        Step(execution, c.object);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 0.0);
    EXPECT_TRUE(SoundLines().empty());
    std::vector<int32_t> draws;
    // Two draws for a drop, angle before speed, in the order the handler takes them. The raw 0 for
    // the speed gives the lowest one expected below, 2. With no drops the script is empty.
    for (size_t i = 0; i < c.drops; ++i) {
        draws.push_back(DrawOf(45.0 * double(i), 360)); // the drop's angle
        draws.push_back(0);                              // its speed
    }
    ScriptRandom(draws);
    Step(execution, c.object);
    EXPECT_EQ(Real(execution, gml::kSlot_body_state), 1.0);
    EXPECT_EQ(SoundLines(), c.blowSounds);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), c.blowShake);
    std::vector<gml::InstanceRecord*> drops = InstancesOf(obj_gore_13);
    ASSERT_EQ(drops.size(), c.drops);
    for (size_t i = 0; i < drops.size(); ++i) {
        // 8 px ahead of the body, then 4 px along the drop's angle.
        const double angle = 45.0 * double(i) * 3.14159265358979 / 180;
        // The y term is subtracted because room y grows downward while angles turn
        // counter-clockwise: drop 2 at 90 degrees starts at (48, 36). The 4 px are twice the
        // drop's speed of 2.
        EXPECT_NEAR(Real(drops[i]->instance, gml::kSlot_x), 48 + 4 * std::cos(angle), 0.01) << i;
        EXPECT_NEAR(Real(drops[i]->instance, gml::kSlot_y), 40 - 4 * std::sin(angle), 0.01) << i;
        EXPECT_NEAR(Real(drops[i]->instance, gml::kSlot_direction), 45.0 * double(i), 0.01) << i;
        EXPECT_EQ(Real(drops[i]->instance, gml::kSlot_speed), 2.0);
        EXPECT_EQ(Real(drops[i]->instance, gml::kSlot_friction), 0.1);
    }

    for (int32_t step = c.blowStep + 1; step < c.endStep; ++step)
        Step(execution, c.object);
    // Fatal on failure, because the next step call still uses the execution's pointer.
    ASSERT_EQ(Count(c.object), 1u) << "still playing before its end";
    if (c.corpseFrame >= 0)
        ScriptRandom({DrawOf(c.corpseFrame, 4)});
    Step(execution, c.object);
    EXPECT_EQ(Count(c.object), 0u);
    // SoundLines keeps the whole run's sounds, so an unchanged count shows that neither the later
    // steps nor the end added one.
    EXPECT_EQ(SoundLines().size(), c.blowSounds.size()) << "the blow does not repeat";

    ASSERT_NE(First(obj_score_popup), nullptr);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), c.popup);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.score);
    EXPECT_EQ(Global(gml::kGlobal_combo_multiplier).ToReal(), c.multiplier);
    EXPECT_EQ(Captions(), std::vector<std::string>{c.caption});
    ASSERT_NE(First(obj_gore_16), nullptr);
    EXPECT_EQ(Position(First(obj_gore_16)), "(45, 40)");
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpse);
    if (c.corpseFrame >= 0) {
        EXPECT_NEAR(Real(corpse, gml::kSlot_image_index), c.corpseFrame, 1e-3) << "not rounded down";
    }
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.playerSprite);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    // The body's angle 0 turned by half a circle and not wrapped into 0..360, so -180 rather than
    // 180.
    EXPECT_EQ(Global(gml::kGlobal_exit_direction).ToReal(), -180.0);
}

const std::vector<std::string> kBloodyBlow = {"sound play 6 snd_6 gain 1", "sound play 17 snd_17 gain 1"};
const std::vector<std::string> kQuietBlow = {"sound play 19 snd_19 gain 1"};

// Both 112 scores fit 400 times the multiplier plus 200: 400 * 1 + 200 = 600, and with mask 4 400
// * 5 + 200 = 2200, so the raise has to come before the points are counted. 203 runs with mask 4
// as well but ends with multiplier 1.
INSTANTIATE_TEST_SUITE_P(
    Objects, FrameExecution,
    testing::Values(FrameCase{"OneTwelve", obj_execution_112, 0, false, 20, 41, kBloodyBlow, 4, 8, "+600<1474>", 600,
                              1, "<1517>", spr_236, -1, spr_43},
                    FrameCase{"OneTwelveMaskFourRaisesTheMultiplierFirst", obj_execution_112, 4, true, 20, 41,
                              kBloodyBlow, 4, 8, "+2200<1474>", 2200, 5, "<1517>", spr_236, -1, spr_364},
                    FrameCase{"TwoOThree", obj_execution_203, 4, true, 20, 45, kQuietBlow, 0, 0, "+1200<1474>", 1200,
                              1, "<1544>", spr_412, 2.5, spr_364}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// x is where the body lies and playerX where the player has to stand after the end step; y stays
// 24, the middle of the wall's row.
struct FramePushCase {
    const char* name;
    int32_t object;
    double x;
    double playerX;
};

class FrameExecutionPush : public ExecutionWorld, public testing::WithParamInterface<FramePushCase> {};

// The wall cell spans x 48..64 and the player's mask reaches 4 px around it; the body lies east, so the player
// leaves westward: 112 slides toward the wall until it touches, 203 steps out of it.
TEST_P(FrameExecutionPush, PlayerLeavesByTheObjectsForm)
{
    const FramePushCase& c = GetParam();
    BuildExecutionRoom({"........", "...#....", "........"});
    gml::GMLObjectInstance* execution = Create(c.object, c.x, 24)->instance;
    Slot(execution, gml::kSlot_image_angle) = 0;
    // Frame 12 is far enough for one step to end the execution. body_state 1 marks the blow as
    // done, so this step does not need the draws for its drops.
    Slot(execution, gml::kSlot_image_index) = 12;
    Slot(execution, gml::kSlot_body_state) = 1;
    // 203 draws its corpse's frame in the end step, so one number is scripted; 112 takes none
    // there.
    if (c.object == obj_execution_203) {
        ScriptRandom({0});
        gml::obj_execution_203_step(execution, execution);
    } else {
        gml::obj_execution_112_step(execution, execution);
    }
    ASSERT_NE(First(obj_player), nullptr);
    EXPECT_EQ(Position(First(obj_player)), "(" + Number(c.playerX) + ", 24)");
}

// From 74 the player slides 6 px west to 68, where the mask's left edge (68 - 4) meets the wall's
// right edge at 64. At 60 it already overlaps, so 112 leaves it there. 203 moves it from 50 to 44,
// where the mask's right edge (44 + 4) reaches the wall's left edge at 48.
INSTANTIATE_TEST_SUITE_P(Objects, FrameExecutionPush,
                         testing::Values(FramePushCase{"OneTwelveSlidesToTheWall", obj_execution_112, 74, 68},
                                         FramePushCase{"OneTwelveInsideStays", obj_execution_112, 60, 60},
                                         FramePushCase{"TwoOThreeStepsOut", obj_execution_203, 50, 44}),
                         [](const testing::TestParamInfo<FramePushCase>& info) { return info.param.name; });

} // namespace
