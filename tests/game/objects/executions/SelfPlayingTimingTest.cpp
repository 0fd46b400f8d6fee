/*
 * Pins the timing and the event handlers of sixteen execution objects. The timing suite creates
 * each one in a small room, runs its step handler over and over, and records the steps in which a
 * strike mark shows and the step in which the object is gone. The lookup suite builds no room: it
 * compares the function pointers the event tables return with the expected ones. Both are driven
 * by parameter lists, so a new member needs a row in each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/objects/executions/SelfPlayingWorld.h"

namespace {

using namespace executiontest;

// The steps (the first = 1) in which each strike mark fires and in which the end comes, as the frame, a double
// raised by the member's step from 0, reaches them. The generator's own numbers feed the blood.
struct TimingCase {
    // Returned by the name generator below as the test's suffix, so it must be unique in the suite
    // and hold only characters GoogleTest accepts in names.
    const char* name;
    int32_t object;
    // Empty for two different reasons: 678's list is not compared at all, while 639's states that
    // body_state must not change before the end.
    std::vector<int32_t> strikeSteps;
    int32_t endStep;
};

// The world is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second testing::Test base.
class SelfPlayingTiming : public SelfPlayingWorld, public testing::WithParamInterface<TimingCase> {
protected:
    void SetUp() override
    {
        SelfPlayingWorld::SetUp();
        // Besides laying out ten rows of ten cells, this strips the placeholders' create, step and
        // draw events and sets the score, mask and shake globals, so each case starts from the
        // same values.
        BuildSelfPlayingRoom(std::vector<std::string>(10, std::string(10, '.')));
    }
};

TEST_P(SelfPlayingTiming, StrikesAndEndComeInTheStatedSteps)
{
    const TimingCase& c = GetParam();
    gml::GMLObjectInstance* execution = MakeSelfPlaying(c.object);
    std::vector<int32_t> strikes;
    // Steps count from 1, so 0 is free to mean "not ended yet".
    int32_t end = 0;
    // 678's strong blows all set body_state 1: its blows are told by wait_timer, reset to 10 by each.
    const bool byWait = c.object == obj_execution_678;
    // The bound stops a member that never ends; it must stay above the longest endStep, 548 for
    // 678.
    for (int32_t step = 1; step <= 600 && end == 0; ++step) {
        // Read before the step, because a strike is a change across it: for 205 the value first
        // differs after step 34, which gives {34}.
        const double state = Real(execution, gml::kSlot_body_state);
        Step(execution, c.object);
        // Being gone is tested before the slots are read, so the last step counts as the end and
        // never as a strike. For 678 the timer must have left 10 by the next step, or one blow
        // would be counted twice.
        if (Count(c.object) == 0)
            end = step;
        else if (byWait ? Real(execution, gml::kSlot_wait_timer) == 10 : Real(execution, gml::kSlot_body_state) != state)
            strikes.push_back(step);
    }
    if (!byWait)
        EXPECT_EQ(strikes, c.strikeSteps);
    else
        EXPECT_EQ(strikes.size(), 12u) << "twelve blows, each once";
    // A member still present after 600 steps leaves 0 here, which matches no row.
    EXPECT_EQ(end, c.endStep);
}

// The gap between last strike and end differs by member: 21 steps for 205 (34 to 55), 67 for 207
// and 8 for 839.
INSTANTIATE_TEST_SUITE_P(
    Members, SelfPlayingTiming,
    testing::Values(TimingCase{"SingleStrike205", obj_execution_205, {34}, 55},
                    TimingCase{"SingleStrike207", obj_execution_207, {34}, 101},
                    TimingCase{"SingleStrike209", obj_execution_209, {34}, 55},
                    TimingCase{"SingleStrike210", obj_execution_210, {107}, 128},
                    TimingCase{"SingleStrike609", obj_execution_609, {34}, 55},
                    TimingCase{"SingleStrike773", obj_execution_773, {34}, 55},
                    TimingCase{"SingleStrike208", obj_execution_208, {27}, 48},
                    TimingCase{"SingleStrike611", obj_execution_611, {27}, 48},
                    TimingCase{"SingleStrike839", obj_execution_839, {80}, 88},
                    TimingCase{"Timed206", obj_execution_206, {14, 47}, 68},
                    TimingCase{"Timed776", obj_execution_776, {34, 87}, 101},
                    TimingCase{"Timed775", obj_execution_775, {34, 60, 94}, 115},
                    TimingCase{"Timed774", obj_execution_774, {20, 56, 101}, 112},
                    TimingCase{"LevelScene678", obj_execution_678, {}, 548},
                    TimingCase{"Sustained777", obj_execution_777, {27}, 88},
                    TimingCase{"Sustained639", obj_execution_639, {}, 97}),
    [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

// The program's tables give each member its handlers and its collision with the enemy bullet: 209 and 678 let
// bullets pass.
struct LookupCase {
    const char* name;
    int32_t object;
    gml::GMLEventHandler create;
    gml::GMLEventHandler step;
    gml::GMLEventHandler draw;
    // Null states that the table holds no handler for this pair.
    gml::GMLEventHandler bullet;
};

class SelfPlayingLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(SelfPlayingLookup, TablesGiveTheMembersHandlers)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, c.object, gml::eGMLEvent_Create, 0), c.create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, c.object, gml::eGMLEvent_Step, 0), c.step);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, c.object, gml::eGMLEvent_Draw, 0), c.draw);
    // For a collision the last argument is the other object's index, where the events above pass
    // 0.
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, c.object, gml::eGMLEvent_Collision, obj_enemy_bullet), c.bullet);
}

constexpr gml::GMLEventHandler kShot = &gml::shared_collision_enemy_bullet;

// Members share creates and some draws, but each has its own step: ten use 205's create and four
// use 206's, so a change to either reaches all of them.
INSTANTIATE_TEST_SUITE_P(
    Members, SelfPlayingLookup,
    testing::Values(
        LookupCase{"E205", obj_execution_205, &gml::obj_execution_205_create, &gml::obj_execution_205_step,
                   &gml::obj_execution_205_draw, kShot},
        LookupCase{"E207", obj_execution_207, &gml::obj_execution_205_create, &gml::obj_execution_207_step,
                   &gml::obj_execution_207_draw, kShot},
        LookupCase{"E208", obj_execution_208, &gml::obj_execution_205_create, &gml::obj_execution_208_step,
                   &gml::obj_execution_208_draw, kShot},
        LookupCase{"E209", obj_execution_209, &gml::obj_execution_205_create, &gml::obj_execution_209_step,
                   &gml::obj_execution_207_draw, nullptr},
        LookupCase{"E210", obj_execution_210, &gml::obj_execution_205_create, &gml::obj_execution_210_step,
                   &gml::obj_execution_210_draw, kShot},
        LookupCase{"E609", obj_execution_609, &gml::obj_execution_205_create, &gml::obj_execution_609_step,
                   &gml::obj_execution_609_draw, kShot},
        LookupCase{"E611", obj_execution_611, &gml::obj_execution_205_create, &gml::obj_execution_611_step,
                   &gml::obj_execution_208_draw, kShot},
        LookupCase{"E773", obj_execution_773, &gml::obj_execution_205_create, &gml::obj_execution_773_step,
                   &gml::obj_execution_773_draw, kShot},
        LookupCase{"E839", obj_execution_839, &gml::obj_execution_205_create, &gml::obj_execution_839_step,
                   &gml::obj_execution_208_draw, kShot},
        LookupCase{"E206", obj_execution_206, &gml::obj_execution_206_create, &gml::obj_execution_206_step,
                   &gml::obj_execution_206_draw, kShot},
        LookupCase{"E776", obj_execution_776, &gml::obj_execution_206_create, &gml::obj_execution_776_step,
                   &gml::obj_execution_776_draw, kShot},
        LookupCase{"E775", obj_execution_775, &gml::obj_execution_206_create, &gml::obj_execution_775_step,
                   &gml::obj_execution_206_draw, kShot},
        LookupCase{"E774", obj_execution_774, &gml::obj_execution_206_create, &gml::obj_execution_774_step,
                   &gml::obj_execution_206_draw, kShot},
        LookupCase{"E678", obj_execution_678, &gml::obj_execution_678_create, &gml::obj_execution_678_step,
                   &gml::obj_execution_195_draw, nullptr},
        LookupCase{"E777", obj_execution_777, &gml::obj_execution_205_create, &gml::obj_execution_777_step,
                   &gml::obj_execution_777_draw, kShot},
        LookupCase{"E639", obj_execution_639, &gml::obj_execution_639_create, &gml::obj_execution_639_step,
                   &gml::shared_draw_person_with_mask, kShot}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

} // namespace
