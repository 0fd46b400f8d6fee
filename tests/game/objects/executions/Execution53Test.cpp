/*
 * Tests the two executions that the player finishes by pressing, 53 and 562, by calling their
 * press and step handlers directly on one instance. A press at the ready frame 3 starts a strike
 * and takes one from hit_timer. Twelve steps bring the frame back to 3, and a press that finds
 * hit_timer at 0 kills, leaving a corpse and a player. Random results are scripted just before the
 * call that draws them, and sounds, script calls and new instances are read back from the world.
 * The pad tests strike through the step handler instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/executions/Execution53.h"
#include "tests/game/objects/executions/ExecutionWorld.h"

namespace {

using namespace executiontest;
using gml::Global;

// Fixture for both objects. The pad and the mask are set to 0 after the room is built, so a test
// that needs pad mode or a mask sets it before it creates the execution.
class PressExecution : public ExecutionWorld {
protected:
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(std::vector<std::string>(12, std::string(16, '.')));
        Global(gml::kGlobal_gamepad_mode) = 0;
        Global(gml::kGlobal_mask_number) = 0;
    }
    // Any id other than obj_execution_53 runs the handler of 562, so the id passed must match the
    // object the instance was made from.
    static void Press(gml::GMLObjectInstance* execution, int32_t object)
    {
        if (object == obj_execution_53)
            gml::obj_execution_53_global_left_press(execution, execution);
        else
            gml::obj_execution_562_global_left_press(execution, execution);
    }
    static void Step(gml::GMLObjectInstance* execution, int32_t object)
    {
        if (object == obj_execution_53)
            gml::obj_execution_53_step(execution, execution);
        else
            gml::obj_execution_562_step(execution, execution);
    }
    // Looks for the pointer among the live obj_player_parent instances and compares addresses
    // only, so it can be asked about an execution that has already been destroyed.
    bool Alive(gml::GMLObjectInstance* execution) const
    {
        for (gml::InstanceRecord* record : InstancesOf(obj_player_parent)) {
            if (record->instance == execution)
                return true;
        }
        return false;
    }
    // Presses at the ready frame (each followed by the strike's 12 steps) until the execution is gone.
    int32_t PressesToKill(gml::GMLObjectInstance* execution, int32_t object)
    {
        for (int32_t presses = 1; presses <= 10; ++presses) {
            // Scripted again for each press, so the killing one finds its draw whichever press
            // that turns out to be.
            ScriptRandom({0});
            Press(execution, object);
            // A corpse is the sign of the kill. The check comes before the steps because the
            // execution is gone by then and must not be stepped.
            if (Count(obj_corpse) > 0)
                return presses;
            for (int32_t step = 0; step < 12; ++step)
                Step(execution, object);
        }
        // Ten presses are twice the highest count expected here (5), so an execution that never
        // dies yields -1 and a failed comparison instead of an endless loop.
        return -1;
    }
};

// One row per combination of object, scripted draw for hit_timer and worn mask, with the number of
// presses expected to kill.
struct PressCountCase {
    const char* name;
    int32_t object;
    int32_t hitDraw;
    int32_t mask;
    int32_t presses;
};

// The parameter interface is added in a subclass so that the plain TEST_F cases can keep using
// PressExecution without parameters.
class PressExecutionCounts : public PressExecution, public testing::WithParamInterface<PressCountCase> {};

TEST_P(PressExecutionCounts, HitTimerPlusOnePressesFinishIt)
{
    const PressCountCase& c = GetParam();
    // Set before the execution is made, so the mask is in place both at creation and at every
    // press.
    Global(gml::kGlobal_mask_number) = c.mask;
    gml::GMLObjectInstance* execution = MakePressExecution(c.object, c.hitDraw);
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 3.0);
    EXPECT_EQ(Real(execution, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(PressesToKill(execution, c.object), c.presses);
}

// A draw of 0 leaves hit_timer at 1, so two presses kill; a draw of 3.5 out of 4 leaves it at 4,
// so five do. Mask 2 cuts that same high draw to a single press for 53, while 562 still needs its
// two or five.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressExecutionCounts,
    testing::Values(PressCountCase{"FewestPresses", obj_execution_53, 0, 0, 2},
                    PressCountCase{"MostPresses", obj_execution_53, DrawOf(3.5, 4), 0, 5},
                    PressCountCase{"MaskTwoKillsAtOnce", obj_execution_53, DrawOf(3.5, 4), 2, 1},
                    PressCountCase{"SceneIgnoresTheMask", obj_execution_562, 0, 2, 2},
                    PressCountCase{"SceneMostPresses", obj_execution_562, DrawOf(3.5, 4), 2, 5}),
    [](const testing::TestParamInfo<PressCountCase>& info) { return info.param.name; });

TEST_F(PressExecution, PressesDuringAStrikeAreNeitherCountedNorQueued)
{
    gml::GMLObjectInstance* execution = MakePressExecution(obj_execution_53, DrawOf(1.5, 4)); // hit_timer 2
    Press(execution, obj_execution_53);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 1.0);
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 0.0);
    // Each pass presses first and steps afterwards, so all eleven presses fall inside the strike.
    // The frame gains 0.25 a step: 11 steps give 2.75, and the twelfth below gives 3.
    for (int32_t step = 0; step < 11; ++step) {
        Press(execution, obj_execution_53);
        Step(execution, obj_execution_53);
    }
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 1.0);
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 2.75);
    Step(execution, obj_execution_53);
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 3.0) << "ready after 12 steps, nothing queued";
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 1.0);
    // A single sound line shows that only the first press struck; a counted extra press would have
    // added another and lowered hit_timer to 0.
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 11 snd_11 gain 1"});
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 3.0);
}

// One kill per row: the sprite the execution has when it dies, the corpse sprite that must follow
// from it, and whether score, combo and popup are given.
struct KillCase {
    const char* name;
    int32_t object;
    int32_t sprite;
    int32_t corpse;
    bool rewarded;
};

class PressExecutionKill : public PressExecution, public testing::WithParamInterface<KillCase> {};

TEST_P(PressExecutionKill, KillingStrikeLeavesCorpseAndPlayer)
{
    const KillCase& c = GetParam();
    Global(gml::kGlobal_mask_number) = 2;
    Global(gml::kGlobal_combo_multiplier) = 1;
    Global(gml::kGlobal_score) = 0;
    Global(gml::kGlobal_combo_count) = 0;
    gml::GMLObjectInstance* execution = MakePressExecution(c.object, 0, 40, 40);
    // Written directly because 562 ignores mask 2; with hit_timer at 0 the next press kills for
    // either object.
    Slot(execution, gml::kSlot_hit_timer) = 0;
    Slot(execution, gml::kSlot_sprite_index) = c.sprite;
    Slot(execution, gml::kSlot_image_angle) = 90;
    // The only draw of the killing press picks the corpse's frame, checked below as 2.
    ScriptRandom({DrawOf(2, 4)});
    Press(execution, c.object);

    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"sound play 11 snd_11 gain 1", "sound play 6 snd_6 gain 1",
                                                      "sound play 17 snd_17 gain 1"}));
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 5.0);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 2.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90.0);
    ASSERT_NE(First(obj_gore_16), nullptr);
    // Angle 90 points up and y grows downwards, so 24 px ahead of (40, 40) is (40, 16).
    EXPECT_EQ(Position(First(obj_gore_16)), "(40, 16)");
    EXPECT_EQ(Count(obj_score_popup), c.rewarded ? 1u : 0u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.rewarded ? 600.0 : 0.0);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), c.rewarded ? 1.0 : 0.0);
    if (c.rewarded) {
        EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+600<1474>");
    }
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), -90.0);
    EXPECT_FALSE(Alive(execution));
}

// For 53 only sprite 645 changes the corpse; the unrelated sprite 43 ends with 154 just as 145
// does. 562 leaves 1428 and gives no score, combo or popup.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressExecutionKill,
    testing::Values(KillCase{"BareHanded", obj_execution_53, spr_145, spr_154, true},
                    KillCase{"BareHandedOnTheArmouredBody", obj_execution_53, spr_645, spr_634, true},
                    KillCase{"OtherSpriteKeepsTheCorpsesOwn", obj_execution_53, spr_43, spr_154, true},
                    KillCase{"SceneWithoutScore", obj_execution_562, spr_145, spr_1428, false}),
    [](const testing::TestParamInfo<KillCase>& info) { return info.param.name; });

TEST_F(PressExecution, PadModeIgnoresTheMouseAndThePadStrikeGivesTheFacingBack)
{
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::GMLObjectInstance* execution = MakePressExecution(obj_execution_53);
    EXPECT_EQ(m_scripts.Of("scr_init_input_latches").size(), 1u);
    Slot(execution, gml::kSlot_hit_timer) = 0;
    // 135 differs from the 0 that the next test expects for 562, so the facing check can tell a
    // restored angle from a default one.
    Slot(execution, gml::kSlot_screen_angle_150) = 135;
    Press(execution, obj_execution_53);
    EXPECT_TRUE(Alive(execution)) << "the mouse does nothing while the pad is active";
    EXPECT_TRUE(SoundLines().empty());

    // Switched on only after the mouse press has been checked, so the kill below can come from
    // nothing but the pad strike inside the step.
    m_padStrikes = true;
    ScriptRandom({0});
    Step(execution, obj_execution_53);
    EXPECT_EQ(m_scripts.Of("scr_pad_execution_hit_53").size(), 1u);
    ASSERT_NE(First(obj_player), nullptr);
    EXPECT_EQ(Real(First(obj_player), gml::kSlot_facing), 135.0);
}

TEST_F(PressExecution, SceneStepUsesItsOwnPadStrikeWhichKeepsTheFacing)
{
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::GMLObjectInstance* execution = MakePressExecution(obj_execution_562);
    Slot(execution, gml::kSlot_hit_timer) = 0;
    Slot(execution, gml::kSlot_screen_angle_150) = 135;
    m_padStrikes = true;
    ScriptRandom({0});
    Step(execution, obj_execution_562);
    EXPECT_EQ(m_scripts.Of("scr_pad_execution_hit_562").size(), 1u);
    ASSERT_NE(First(obj_player), nullptr);
    EXPECT_EQ(Real(First(obj_player), gml::kSlot_facing), 0.0);
}

// The latch is open (0) only when the input is held at creation, so that hold strikes in the first step.
TEST_F(PressExecution, CreateLatchesThePadOnlyWhenItsInputIsUp)
{
    // SetUp left pad mode off, so neither pass may call scr_init_input_latches; only the latch
    // value differs, 1 with the input up and 0 with it held.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        m_padHeld = held;
        gml::GMLObjectInstance* execution = MakePressExecution(obj_execution_53);
        EXPECT_EQ(Real(execution, gml::kSlot_input_latch_b), held ? 0.0 : 1.0);
        EXPECT_TRUE(m_scripts.Of("scr_init_input_latches").empty()) << "only in pad mode";
    }
}

} // namespace
