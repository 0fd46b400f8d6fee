/*
 * Checks decorations that play their animation in single passes, with an alarm starting a pass and
 * the animation end resting it, and two emitters that release a puff after a pass. The lookup test
 * ties the event tables to the handlers, and the row tests then run the timing table through whole
 * frames. Random draws are scripted before the create or alarm that uses them, which makes the
 * alarm counts exact. Some tests call a handler directly, to look at its effect before a frame has
 * moved the alarm or the image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/set_pieces/TimedDecor.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/set_pieces/SetPieceDecorWorld.h"

namespace setpiecedecortest {
namespace timed_decor_test {
namespace {

constexpr int32_t kCreate = gml::eGMLEvent_Create, kDraw = gml::eGMLEvent_Draw, kAlarm = gml::eGMLEvent_Alarm,
                  kOther = gml::eGMLEvent_Other;
// The number under kOther by which the animation end is looked up.
constexpr int32_t kAnimationEnd = 7;

TEST(TimedDecorLookup, TheTablesNameTheHandlers)
{
    const gml::GMLEventHandler stop = &gml::shared_create_stop_animation, self = &gml::shared_draw_self;
    struct Row {
        int32_t object;
        gml::GMLEventHandler create, alarm0, end, draw;
    };
    // A nullptr is an expectation too: the lookup must find no handler for that event. Objects
    // that share a create can still differ elsewhere, as 584 and 829 do in their draw.
    const Row rows[] = {
        {obj_decor_369, &gml::obj_decor_369_create, &gml::obj_decor_369_alarm0, stop, nullptr},
        {obj_decor_370, &gml::obj_decor_369_create, &gml::obj_decor_370_alarm0, stop, nullptr},
        {obj_decor_538, &gml::obj_decor_538_create, &gml::obj_decor_538_alarm0, stop, nullptr},
        {obj_decor_760, &gml::obj_decor_538_create, &gml::obj_decor_538_alarm0, stop, nullptr},
        {obj_decor_371, &gml::obj_decor_371_create, &gml::obj_decor_371_alarm0, stop, nullptr},
        {obj_decor_376, &gml::obj_decor_376_create, &gml::obj_decor_376_alarm0, stop, self},
        {obj_decor_583, &gml::obj_decor_376_create, &gml::obj_decor_583_alarm0, stop, self},
        {obj_decor_584, &gml::obj_decor_584_create, nullptr, nullptr, self},
        {obj_decor_829, &gml::obj_decor_584_create, nullptr, nullptr, nullptr},
        {obj_effect_372, &gml::obj_effect_372_create, &gml::obj_effect_372_alarm0, &gml::obj_effect_372_animation_end,
         nullptr},
        {obj_effect_862, &gml::obj_effect_372_create, &gml::obj_effect_372_alarm0, &gml::obj_effect_372_animation_end,
         nullptr},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kCreate, 0), row.create) << row.object;
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kAlarm, 0), row.alarm0) << row.object;
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kOther, kAnimationEnd), row.end) << row.object;
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kDraw, 0), row.draw) << row.object;
    }
    // Alarm 1 is where the two emitters part; their create, alarm 0 and animation end are the same
    // functions.
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_effect_372, kAlarm, 1), &gml::obj_effect_372_alarm1);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_effect_862, kAlarm, 1), &gml::obj_effect_862_alarm1);
}

// The eleven rows of the timing table; two without an alarm.
TEST(TimedDecorRows, ElevenObjects)
{
    ASSERT_EQ(gml::TimedDecorRows().size(), 11u);
    // A firstRange of 0 marks a row whose object runs without an alarm.
    int32_t withoutAlarm = 0;
    for (const gml::TimedDecorRow& row : gml::TimedDecorRows())
        withoutAlarm += row.firstRange == 0 ? 1 : 0;
    EXPECT_EQ(withoutAlarm, 2);
    EXPECT_EQ(gml::TimedDecorRowOf(583)->alarmSpeed, 0.125);
}

// The parameter is the table's own row, so these cases prove that the handlers follow the table,
// not that its numbers are right.
class TimedDecorRow : public SetPieceDecorWorld, public testing::WithParamInterface<gml::TimedDecorRow> {};

// Every row through frames: the create's speed and first alarm (at least 1 step: r = 0 gives 1), the alarm's
// speed and next alarm armed at the start of the pass, and the pass's end resting it with the alarm still
// counting.
TEST_P(TimedDecorRow, RestsAndPlaysOncePerAlarm)
{
    const gml::TimedDecorRow& row = GetParam();
    BuildDecor();
    const bool timed = row.firstRange > 0;
    // An untimed row gets an empty script, as its create has no first alarm to draw for.
    gml::GMLObjectInstance* decor = Make(row.object, 64, 48, timed ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    EXPECT_EQ(Real(decor, gml::kSlot_image_speed), row.createSpeed);
    if (!timed) {
        // 100 frames at 0.135 move the image by 13.5, so a stop after a pass of four frames would
        // show.
        Frames(100);
        EXPECT_EQ(Real(decor, gml::kSlot_image_speed), 0.135) << "animates all the time";
        return;
    }
    EXPECT_EQ(AlarmSteps(decor), 1) << "r = 0 still waits one step";
    // With speed and image at 0, a speed seen after the next frame can come only from the alarm,
    // and the pass is counted from its first image.
    Slot(decor, gml::kSlot_image_speed) = 0;
    Slot(decor, gml::kSlot_image_index) = 0;
    // Must come before the frame, because the alarm draws its next wait as it fires.
    ScriptRandom({DecorDraw(0.5)});
    Frame();
    EXPECT_GT(Real(decor, gml::kSlot_image_speed), 0) << "the alarm started a pass";
    // The scripted draw is half of nextRange; the cast drops any fraction of a step.
    const int32_t next = int32_t(row.nextRange / 2 + row.nextBase);
    EXPECT_EQ(AlarmSteps(decor), next);
    int32_t steps = 0;
    // The limit of 100 ends the loop if the decor never rests, and the check after it then fails.
    while (Real(decor, gml::kSlot_image_speed) != 0 && steps < 100) {
        EXPECT_EQ(Real(decor, gml::kSlot_image_speed), row.alarmSpeed);
        Frame();
        ++steps;
    }
    EXPECT_EQ(Real(decor, gml::kSlot_image_speed), 0) << "one pass only";
    // At speed 0.125 four images take 32 steps, so 31 to 33 pass.
    EXPECT_NEAR(steps, 4 / row.alarmSpeed, 1.5) << "four frames at the alarm's speed";
    EXPECT_EQ(AlarmSteps(decor), next - steps) << "armed at the start of the pass, not re-armed at its end";
}

// The object index makes the case names unique, such as Object583.
INSTANTIATE_TEST_SUITE_P(Table, TimedDecorRow, testing::ValuesIn(gml::TimedDecorRows().begin(), gml::TimedDecorRows().end()),
                         [](const testing::TestParamInfo<gml::TimedDecorRow>& info) {
                             return "Object" + std::to_string(info.param.object);
                         });

class TimedDecor : public SetPieceDecorWorld {};

// An alarm within a running pass only sets the speed again: the pass goes on from where it is.
TEST_F(TimedDecor, AnAlarmDuringAPassRestartsNothing)
{
    BuildDecor();
    gml::GMLObjectInstance* decor = Make(obj_decor_583, 64, 48, {DecorDraw(0.5)});
    // 0.15 differs from the alarm's 0.125, so the write shows.
    Slot(decor, gml::kSlot_image_speed) = 0.15;
    Slot(decor, gml::kSlot_image_index) = 2.5;
    ScriptRandom({0});
    // Called without a frame, so the image can't advance by itself and the new alarm still has its
    // full count: a draw of 0 leaves 100.
    gml::obj_decor_583_alarm0(decor, decor);
    EXPECT_EQ(Real(decor, gml::kSlot_image_index), 2.5);
    EXPECT_EQ(Real(decor, gml::kSlot_image_speed), 0.125);
    EXPECT_EQ(AlarmSteps(decor), 100);
}

struct PuffCase {
    const char* name;
    int32_t object;
    double direction;
    double angle; // of the puff
};

class TimedDecorPuff : public SetPieceDecorWorld, public testing::WithParamInterface<PuffCase> {};

// The end of a pass stops the emitter and arms alarm 1 at 100; 100 steps later an effect 18 stands 7 px away at
// direction + 35 (372) or - 180 (862), turned that way, at speed 0.1 and alpha 0.7.
TEST_P(TimedDecorPuff, PuffsAHundredStepsAfterEachPass)
{
    const PuffCase& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* emitter = Make(c.object, 100, 100, {DecorDraw(0.5)});
    Slot(emitter, gml::kSlot_direction) = c.direction;
    Slot(emitter, gml::kSlot_image_speed) = 0.1;
    // Object 862 uses this same handler, so the call fits both cases.
    gml::obj_effect_372_animation_end(emitter, emitter);
    EXPECT_EQ(Real(emitter, gml::kSlot_image_speed), 0);
    EXPECT_EQ(AlarmSteps(emitter, 1), 100);
    // 99 frames and then one more pin the puff to the hundredth step.
    Frames(99);
    EXPECT_EQ(Count(obj_effect_18), 0u);
    Frame();
    ASSERT_EQ(Count(obj_effect_18), 1u);
    gml::GMLObjectInstance* puff = First(obj_effect_18);
    EXPECT_EQ(Slot(emitter, gml::kSlot_new_instance).ToInstance(), puff);
    // The y axis points down: angle 35 puts the puff near (105.73, 95.98), and angle -90 puts it
    // at (100, 107).
    EXPECT_NEAR(Real(puff, gml::kSlot_x), 100 + gml::lengthdir_x(7, c.angle), 1e-9);
    EXPECT_NEAR(Real(puff, gml::kSlot_y), 100 + gml::lengthdir_y(7, c.angle), 1e-9);
    EXPECT_EQ(Real(puff, gml::kSlot_image_speed), 0.1);
    // The angle is kept as computed, so -90 is not turned into 270.
    EXPECT_EQ(Real(puff, gml::kSlot_image_angle), c.angle);
    EXPECT_EQ(Real(puff, gml::kSlot_image_alpha), 0.7);
}

// The angles follow from the directions: 0 + 35 = 35 and 90 - 180 = -90.
INSTANTIATE_TEST_SUITE_P(Emitters, TimedDecorPuff,
                         testing::Values(PuffCase{"Emitter372", obj_effect_372, 0, 35},
                                         PuffCase{"Emitter862", obj_effect_862, 90, -90}),
                         DecorCaseName<PuffCase>);

} // namespace
} // namespace timed_decor_test
} // namespace setpiecedecortest
