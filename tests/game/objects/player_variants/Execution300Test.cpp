/*
 * Tests obj_execution_300, in which the player finishes off a victim by repeated strikes. A strike
 * counts only at the ready frame: it lowers hit_timer and restarts the animation, and a strike at
 * hit_timer 0 ends the execution, scores and gives the player back. Strikes come from the mouse
 * press handler or, inside the step, from a faked pad script whose latch lives in the instance.
 * Tests call Ready first, then adjust globals, make the execution and drive it by Press and Step.
 * Random draws are scripted so that timers, frames and directions come out exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/player/ObjPlayerParent.h"
#include "game/objects/player_variants/Execution300.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "tests/game/objects/executions/ExecutionWorld.h"
#include "tests/support/DrawLogItems.h"

namespace {

using namespace executiontest;
using gml::Global;

// Execution 300 in a 256 x 192 room (walls where the art has '#'), keyboard and mouse play, combo multiplier 1.
// The pad's strike script is faked as its owner builds it: a press counts while input_latch_b is 0 (then 1), a
// release clears the latch; the pad's attack input is m_padPressed.
class Execution300 : public ExecutionWorld {
protected:
    // Adds what these tests need to the shared world. The parent link is what lets event lookups
    // fall back to obj_player_parent, and the bullet collision is registered for the execution
    // here.
    void MoreRecords(kit::FixtureWorld& world) override
    {
        world.Object(obj_execution_300, obj_player_parent, 0, kExecutionSprite);
        world.LastObject().collides = 1;
        world.AddSprite({spr_547, "spr_547", 8, 8, 4, 4, 4}).SolidMask(spr_547, 8, 8);
        world.CollisionEvents(obj_execution_300, {obj_enemy_bullet});
    }
    // Must run before Make, as it builds the room and installs the pad fakes. It also resets pad
    // mode and debug play to 0, so a test that wants either sets it after this call.
    void Ready(const std::vector<std::string>& art = std::vector<std::string>(12, std::string(16, '.')))
    {
        BuildExecutionRoom(art);
        Global(gml::kGlobal_gamepad_mode) = 0;
        Global(gml::kGlobal_debug_player) = 0;
        FakeStub("scr_pad_attack_pressed", [this](auto, auto, auto) { return gml::GMLVarHandle(m_padPressed ? 1 : 0); });
        FakeStub("scr_pad_execution_hit_300", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            // Logged on each call, whether or not it leads to a strike.
            m_scripts.lines.push_back("scr_pad_execution_hit_300");
            gml::GMLVarHandle& latch = *self->GetVariable(gml::kSlot_input_latch_b);
            if (!m_padPressed) {
                latch = 0;
            } else if (latch == 0) {
                // The latch is shut before the strike runs, so a button that stays down cannot
                // strike again until a step has seen it released.
                latch = 1;
                gml::Execution300Strike(self);
            }
            return gml::GMLVarHandle();
        });
    }
    // hitDraw is the scripted draw behind hit_timer, which comes out as one more than the whole
    // part of a draw from 4: 0 gives 1, 1.5 gives 2 and 3.5 gives 4.
    gml::GMLObjectInstance* Make(int32_t hitDraw = 0, double x = 40, double y = 40)
    {
        return MakePressExecution(obj_execution_300, hitDraw, x, y);
    }
    static void Press(gml::GMLObjectInstance* execution)
    {
        gml::obj_execution_300_global_left_press(execution, execution);
    }
    static void Step(gml::GMLObjectInstance* execution) { gml::obj_execution_300_step(execution, execution); }
    // Compares addresses against the listed instances and does not read through the pointer, so it
    // can be asked about an execution that has already ended.
    bool Alive(gml::GMLObjectInstance* execution) const
    {
        const std::vector<gml::InstanceRecord*> records = InstancesOf(obj_execution_300);
        return std::any_of(records.begin(), records.end(),
                           [execution](gml::InstanceRecord* record) { return record->instance == execution; });
    }
    // Gives the countdown of alarm 2, or -1 both when the instance has no alarms at all and when
    // alarm 2 is not among them.
    static int32_t Alarm2(gml::GMLObjectInstance* instance)
    {
        const gml::GMLAlarmInstance* alarm = instance->GetAlarms() ? instance->GetAlarms()->Find(2) : nullptr;
        return alarm ? alarm->GetCountdown() : -1;
    }
    // Uses up scripted draws the tested code did not take, so that they do not leak into later
    // random calls.
    void Drain()
    {
        while (GetRandomLeftCount() > 0)
            gml::random_real(1);
    }

    // What the faked pad query reports. It is separate from m_padHeld, which a test sets as well
    // when the button is to be down at creation.
    bool m_padPressed = false;
};

struct StrikeCountCase {
    const char* name;
    int32_t hitDraw;
    int32_t strikes;
};

class Execution300Strikes : public Execution300, public testing::WithParamInterface<StrikeCountCase> {};

// Strikes are counted until the execution is gone. A hit_timer of 1 falls to 0 with the first
// strike and the second finishes; a hit_timer of 4 takes four strikes to reach 0 and a fifth to
// finish.
TEST_P(Execution300Strikes, HitTimerPlusOneStrikesAtTheReadyFrameFinishIt)
{
    const StrikeCountCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* execution = Make(c.hitDraw);
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 3.0);
    int32_t strikes = 0;
    // The limit of 10 ends the loop with a failed comparison, and not a hang, if the execution
    // never finishes.
    while (Alive(execution) && strikes < 10) {
        ScriptRandom({0});
        Press(execution);
        ++strikes;
        // A strike sets the frame back to 0 and each step adds 0.25, so 12 steps bring it to the
        // ready frame 3 for the next press.
        for (int32_t step = 0; step < 12; ++step)
            Step(execution);
        Drain();
        gml::instance_destroy_flush();
    }
    EXPECT_EQ(strikes, c.strikes);
}

INSTANTIATE_TEST_SUITE_P(Draws, Execution300Strikes,
                         testing::Values(StrikeCountCase{"HitTimerOneTwoStrikes", 0, 2},
                                         StrikeCountCase{"HitTimerFourFiveStrikes", DrawOf(3.5, 4), 5}),
                         [](const testing::TestParamInfo<StrikeCountCase>& info) { return info.param.name; });

TEST_F(Execution300, PressesBelowTheReadyFrameAreNotQueued)
{
    Ready();
    gml::GMLObjectInstance* execution = Make(DrawOf(1.5, 4)); // hit_timer 2
    Press(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 1.0);
    // The eleventh press comes after ten steps, at frame 2.5, so all of these presses fall below
    // the ready frame. The single step after the loop is the twelfth and reaches 3.
    for (int32_t step = 0; step < 11; ++step) {
        Press(execution);
        Step(execution);
    }
    Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 3.0) << "ready again after 12 steps";
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 1.0) << "nothing was counted or queued";
    // One sound line for twelve presses confirms that the rejected ones had no side effects.
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 11 snd_11 gain 1"});
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 3.0);
}

TEST_F(Execution300, InGamepadModeTheMouseDoesNothingAndEachPadPressStrikesOnce)
{
    Ready();
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::GMLObjectInstance* execution = Make(DrawOf(2.5, 4)); // hit_timer 3
    EXPECT_EQ(m_scripts.Of("scr_init_input_latches").size(), 1u);
    EXPECT_EQ(Int(execution, gml::kSlot_input_latch_b), 1) << "nothing held at creation";
    Press(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 3.0) << "the mouse does nothing";
    m_padPressed = true;
    // Twenty steps at the ready frame with the button down still strike nothing, because the latch
    // was 1 from creation and no release has been seen.
    for (int32_t step = 0; step < 20; ++step)
        Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 3.0) << "the latch was shut at creation: no press yet";
    // One step with the button up is enough to clear the latch and make the next press count.
    m_padPressed = false;
    Step(execution);
    m_padPressed = true;
    // Twenty steps are more than the 12 needed to be ready again, so it is the latch and not the
    // frame that prevents a second strike.
    for (int32_t step = 0; step < 20; ++step)
        Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 2.0) << "one press, one strike, however long it is held";
}

TEST_F(Execution300, APadAttackHeldAtCreationStrikesInTheFirstStep)
{
    Ready();
    Global(gml::kGlobal_gamepad_mode) = 1;
    // Both flags are set before Make, because creation chooses the latch's starting value: 0 here,
    // against 1 when nothing is held.
    m_padHeld = true;
    m_padPressed = true;
    gml::GMLObjectInstance* execution = Make(DrawOf(2.5, 4)); // hit_timer 3
    EXPECT_EQ(Int(execution, gml::kSlot_input_latch_b), 0);
    Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 2.0);
    // The strike inside the step sets the frame to 0 before the animation advances; the other
    // order would leave 0.
    EXPECT_EQ(Real(execution, gml::kSlot_image_index), 0.25) << "struck, then the step's advance";
}

TEST_F(Execution300, TheFinalStrikeScoresStartsTheMusicAndGivesThePlayerBack)
{
    // A wall where the player comes back: it is pushed out along image_angle - 180 (here to the left).
    Ready({"................", "................", "..#.............", "................"});
    // Starts from a nonzero score to show that the strike adds to it: 1000 plus 200 bonus points
    // plus 400 kill points gives 1600.
    Global(gml::kGlobal_score) = 1000;
    Global(gml::kGlobal_bonus_points) = 0;
    Global(gml::kGlobal_kill_points) = 0;
    Global(gml::kGlobal_level_active) = 0;
    // The wall sits in column 2 of row 2, covering 32 to 48 px both ways, so (40, 40) is its
    // centre.
    gml::GMLObjectInstance* execution = Make(0, 40, 40);
    // Setting hit_timer to 0 makes the very next press the finishing one. An image_angle of 0
    // points right, so the push out of the wall goes left.
    Slot(execution, gml::kSlot_hit_timer) = 0;
    Slot(execution, gml::kSlot_image_angle) = 0;
    // The draw of 1 from 4 turns up as the corpse's frame, checked below.
    ScriptRandom({DrawOf(1, 4)});
    Press(execution);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+600<1474>");
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 1600.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 200.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 400.0);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 5.0);
    const std::vector<std::string>& sounds = SoundLines();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music Music/Crevane.ogg"), 1);
    EXPECT_EQ(Count(obj_text_popup_182), 1u);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Slot(corpse, gml::kSlot_sprite_index), gml::spr_547);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Position(First(obj_gore_16)), "(60, 40)") << "20 px along image_angle";
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    EXPECT_EQ(Alarm2(player), 180);
    // Measured leftward, so a positive value means the push went the right way. That y stays 40
    // shows there was no sideways drift.
    const double pushed = 40 - Real(player, gml::kSlot_x);
    EXPECT_GT(pushed, 0) << "out of the wall";
    EXPECT_LE(pushed, 16) << "at most 16 px";
    EXPECT_EQ(Real(player, gml::kSlot_y), 40.0);
    EXPECT_FALSE(Alive(execution));
}

// Debug play takes strikes from the pad although gamepad mode is off, and its finish leaves out
// the shake, the music, the level activation and the point totals, while the score itself still
// rises.
TEST_F(Execution300, TheDebugPadStrikeScoresLessAndGivesTheDebugPlayerBackWhereItKneels)
{
    Ready({"................", "................", "..#.............", "................"});
    Global(gml::kGlobal_debug_player) = 1;
    Global(gml::kGlobal_combo_multiplier) = 2;
    Global(gml::kGlobal_score) = 0;
    Global(gml::kGlobal_bonus_points) = 0;
    Global(gml::kGlobal_kill_points) = 0;
    Global(gml::kGlobal_level_active) = 0;
    Global(gml::kGlobal_screen_shake) = 0;
    gml::GMLObjectInstance* execution = Make(0, 40, 40);
    Slot(execution, gml::kSlot_hit_timer) = 1;
    m_padPressed = true;
    Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 0.0) << "a strike from the pad outside gamepad mode";
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 0.0) << "without shake";
    // Together with the striking step these eleven make 12 steps, so the frame is ready again and
    // the held latch is the only thing stopping a strike.
    for (int32_t step = 0; step < 11; ++step)
        Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 0.0) << "still held: the latch holds";
    ScriptRandom({0});
    Step(execution);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 0.0);
    m_padPressed = false;
    // This step sees the button up and clears the latch; without it the next press would be
    // ignored.
    Step(execution);
    m_padPressed = true;
    Step(execution);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+600<1474>") << "200 + 400 x (2 - 1)";
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 600.0);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 0);
    EXPECT_EQ(Count(obj_text_popup_182), 0u);
    const std::vector<std::string>& sounds = SoundLines();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music Music/Crevane.ogg"), 0);
    EXPECT_EQ(Slot(First(obj_corpse), gml::kSlot_sprite_index), gml::spr_154);
    EXPECT_EQ(Count(obj_player), 0u);
    gml::GMLObjectInstance* player = First(obj_player_debug);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30.0);
    EXPECT_EQ(Alarm2(player), -1) << "no alarm 2";
    // The same wall as in the previous test, yet the debug player stays inside it.
    EXPECT_EQ(Position(player), "(40, 40)") << "not pushed out of the wall";
    EXPECT_FALSE(Alive(execution));
}

struct BulletCase {
    const char* name;
    int32_t bullets;
    int32_t hitTimer;
    bool dies;
};

class Execution300Bullet : public Execution300, public testing::WithParamInterface<BulletCase> {};

// All draws 0: the coin falls in the player's favour, so one bullet kills only through the allowance.
TEST_P(Execution300Bullet, ASurvivedHitCostsAStrikeALethalOneLeavesTheVictimLying)
{
    // The timer and angle are overwritten after Make, so the draw used at creation does not matter
    // here.
    const BulletCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* execution = Make(0, 40, 40);
    Slot(execution, gml::kSlot_hit_timer) = c.hitTimer;
    Slot(execution, gml::kSlot_image_angle) = 30;
    std::vector<gml::GMLObjectInstance*> bullets;
    for (int32_t i = 0; i < c.bullets; ++i) {
        // The bullets lie 1 px apart but just the first is handed to the handler, so it has to
        // notice the second by itself.
        bullets.push_back(Create(obj_enemy_bullet, 40 + i, 40)->instance);
        Slot(bullets.back(), gml::kSlot_direction) = 90;
    }
    // More zeros than the handler needs, so that every draw in it is 0 however many it takes;
    // Drain then removes the rest.
    ScriptRandom(std::vector<int32_t>(200, 0));
    gml::obj_execution_300_collision_obj_enemy_bullet(execution, bullets.front());
    Drain();
    // The hit costs a strike even when it kills: 0 goes to -1, while 2 goes to 1 and is survived.
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), c.hitTimer - 1.0);
    gml::instance_destroy_flush();
    EXPECT_EQ(Alive(execution), !c.dies);
    EXPECT_EQ(Count(obj_player_dead), c.dies ? 1u : 0u);
    EXPECT_EQ(Count(obj_gore_211), c.dies ? 1u : 0u);
    ASSERT_EQ(Count(obj_enemy_knocked_down), c.dies ? 1u : 0u);
    // The remaining checks read the fallen body and the gore, which exist only after a lethal hit.
    if (!c.dies)
        return;
    gml::GMLObjectInstance* body = First(obj_enemy_knocked_down);
    EXPECT_EQ(Slot(body, gml::kSlot_enemy_type), gml::obj_enemy_parent) << "type 6";
    EXPECT_EQ(Real(body, gml::kSlot_wander_direction), 30.0) << "lying as the execution lay";
    EXPECT_EQ(Position(body), "(40, 40)");
    gml::GMLObjectInstance* gore = First(obj_gore_211);
    EXPECT_EQ(Position(gore), "(40, 16)") << "24 px along the shot";
    // The shot's direction of 90 gives 90 - 40 + 0 = 50, the lower end of the spread.
    EXPECT_EQ(Real(gore, gml::kSlot_direction), 50.0) << "attack_angle - 40 + random(80) with a draw of 0";
    EXPECT_EQ(Real(gore, gml::kSlot_speed), 1.5);
}

// The third case still has 3 strikes in hand, so it is the number of bullets that kills there and
// not the used-up allowance.
INSTANTIATE_TEST_SUITE_P(Hits, Execution300Bullet,
                         testing::Values(BulletCase{"OneBulletWithStrikesLeftIsSurvived", 1, 2, false},
                                         BulletCase{"OneBulletWithNoneLeftKills", 1, 0, true},
                                         BulletCase{"TwoBulletsAlwaysKill", 2, 3, true}),
                         [](const testing::TestParamInfo<BulletCase>& info) { return info.param.name; });

TEST_F(Execution300, TheViewFollowsWithTheExecutionsRoll)
{
    Ready();
    // Placed at x 200 with the view's corner at 0, so the view has to move right to follow.
    gml::GMLObjectInstance* execution = Make(0, 200, 40);
    gml::view_xview.Index(0) = 0;
    gml::view_yview.Index(0) = 0;
    Step(execution);
    const double distance = Real(execution, gml::kSlot_view_offset_distance);
    const double direction = Real(execution, gml::kSlot_view_offset_direction);
    // Without a real distance the expected roll would be 0 and the next check would pass on an
    // untouched view.
    EXPECT_GT(distance, 0);
    // The comparison is exact, so the expected value multiplies by 1.0 / 160; dividing by 160
    // could round differently in the last bit.
    EXPECT_EQ(gml::view_angle.ReadIndex(0).ToReal(), gml::lengthdir_y(distance * (1.0 / 160), direction * 2));
    EXPECT_GT(gml::view_xview.ReadIndex(0).ToReal(), 0) << "toward the execution";
}

TEST_F(Execution300, DrawsAFaintGlowTheFigureAtItsAngleAndTheWornMask)
{
    Ready();
    gml::GMLObjectInstance* execution = Make(0, 40, 40);
    Slot(execution, gml::kSlot_image_angle) = 45;
    std::vector<std::string> masks;
    FakeStub("scr_draw_mask", [&masks](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        masks.push_back("scr_draw_mask " + std::to_string(arguments.begin()->ToInt()));
        return gml::GMLVarHandle();
    });
    Draws().SetSpriteCorners(true);
    // Remembers the log's length so that just the lines of this draw pass are examined.
    const size_t before = Draws().Lines().size();
    ScriptRandom({16384}); // the glow's flicker: 3 of 6 px
    DrawPass();
    const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
    const auto circle = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.rfind("circle ", 0) == 0; });
    ASSERT_NE(circle, lines.end());
    // The radius of 51 appears doubled as 102, and grey 30 appears as 30 / 255 = 0.117647059 in
    // each channel.
    EXPECT_EQ(circle->substr(0, circle->find(" outer")), "circle 40 -40 -4 102 inner 0.117647059 0.117647059 0.117647059 1")
        << "radius 48 + 3, grey 30";
    const std::vector<kit::DrawItem> items = kit::DrawItems(lines);
    ASSERT_EQ(items.size(), 2u) << "the shadow and the figure";
    // The shadow is drawn first, one pixel right of and below the figure, so the figure covers it.
    EXPECT_NEAR(items[0].x, 41, 1e-3);
    EXPECT_NEAR(items[0].y, 41, 1e-3);
    EXPECT_NEAR(items[1].x, 40, 1e-3);
    EXPECT_NEAR(items[1].y, 40, 1e-3);
    for (const kit::DrawItem& item : items)
        EXPECT_NEAR(item.angle, 45, 0.1) << "at image_angle, never toward the pointer";
    EXPECT_EQ(masks, std::vector<std::string>{"scr_draw_mask 1"});
}

TEST(Execution300Tables, TheLookupGivesEachRowsHandler)
{
    using namespace gml;
    EXPECT_EQ(g_createHandlers[res::obj_execution_300], &obj_execution_300_create);
    EXPECT_EQ(g_stepHandlers[res::obj_execution_300], &obj_execution_300_step);
    EXPECT_EQ(g_drawHandlers[res::obj_execution_300], &obj_execution_300_draw);
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_execution_300, 4, res::obj_enemy_bullet),
              &obj_execution_300_collision_obj_enemy_bullet);
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_execution_300, 6, 53), &obj_execution_300_global_left_press);
    // An empty handler is still an entry, so the lookup ends here and the animation end does
    // nothing for this object.
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_execution_300, 7, 7), &shared_empty_handler);
    // Found through obj_player_parent, so a change to the parent's alarm 0 reaches executions too.
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_execution_300, 2, 0), &obj_player_parent_alarm0);
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_execution_300, 7, 4), nullptr) << "the parent knows no more";
}

} // namespace
