/*
 * Runs instances through simulated begin-step passes and checks when alarm events fire, how an
 * assigned value becomes a countdown, and how the alarm array grows, is saved and is read back.
 * SetUp installs event handlers that write to a shared log and then call an optional callback set
 * by the test. Frames raises the frame number and runs the pass over all instances, and Fired
 * picks the alarm entries out of the log. The save tests at the end work on a bare GMLAlarmArray
 * and need no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/gml/runtime/GMLWorldSupport.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLEvents.h"

namespace {

using namespace gml;

// A step pass over fake event tables: every object type has a begin-step event and alarm events 0 to 5; each
// logs "<frame>:<event>" and then runs what the test asked of it.
class GMLAlarmTest : public gmltest::GMLWorldTest {
public:
    // The handlers are static functions and receive no fixture, so the log, the frame number and
    // the callbacks have to be static too. They outlive a single test, which is why SetUp resets
    // all four.
    static inline std::vector<std::string> s_log;
    static inline int s_frame = 0;
    static inline std::function<void(GMLObjectInstance*)> s_onBeginStep;
    static inline std::function<void(GMLObjectInstance*, int)> s_onAlarm;

    static void Log(const std::string& event) { s_log.push_back(std::to_string(s_frame) + ":" + event); }

    static void BeginStep(GMLObjectInstance* self, GMLObjectInstance* other)
    {
        EXPECT_EQ(self, other);
        // The entry is logged before the callback runs, so anything the callback causes comes
        // later in the log.
        Log("begin");
        if (s_onBeginStep)
            s_onBeginStep(self);
    }
    // A handler is not told which alarm it serves, so each number gets a function of its own from
    // this template.
    template <int N>
    static void Alarm(GMLObjectInstance* self, GMLObjectInstance* other)
    {
        EXPECT_EQ(self, other) << "an alarm event runs with the instance as self and other";
        Log("alarm " + std::to_string(N));
        if (s_onAlarm)
            s_onAlarm(self, N);
    }

protected:
    void SetUp() override
    {
        GMLWorldTest::SetUp();
        s_log.clear();
        s_frame = 0;
        s_onBeginStep = nullptr;
        s_onAlarm = nullptr;
        // The object index is ignored, so every object type gets the same handlers. An alarm
        // number outside 0 to 5 gets none, which also keeps the index into kAlarms in range.
        HostHooks().getEventHandler = [](int32_t, int32_t kind, int32_t sub) -> GMLEventHandler {
            static const GMLEventHandler kAlarms[] = {&Alarm<0>, &Alarm<1>, &Alarm<2>, &Alarm<3>, &Alarm<4>, &Alarm<5>};
            if (kind == eGMLEvent_Step && sub == kGMLStepBegin)
                return &BeginStep;
            if (kind == eGMLEvent_Alarm && sub >= 0 && sub < 6)
                return kAlarms[sub];
            return nullptr;
        };
        // The instance is made last, when the hook and the emptied log are already in place.
        m_instance = GetGMLObject(3)->CreateInstance(-1);
    }

    void TearDown() override
    {
        // The static callbacks are dropped before the base class takes the world down, so none
        // stays set beyond its test.
        s_onBeginStep = nullptr;
        s_onAlarm = nullptr;
        GMLWorldTest::TearDown();
    }

    // alarm[n] of an instance, as the generated code reaches it.
    static GMLVarHandle AlarmValue(GMLObjectInstance* instance, int32_t n)
    {
        // The returned handle refers to the alarm itself, so assigning to this temporary sets the
        // countdown. Index makes the alarm on first use and lengthens the array if needed.
        return instance->GetVariable(kSlot_alarm)->Index(n);
    }
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The number goes up before the pass, so the first pass is frame 1 and anything
            // assigned before calling Frames belongs to frame 0.
            ++s_frame;
            for (GMLObjectInstance* instance : GMLInstanceList(g_allInstances))
                RunBeginStep(instance);
        }
    }
    // The frames in which an alarm event ran.
    static std::vector<std::string> Fired()
    {
        std::vector<std::string> fired;
        // Begin-step entries read "<frame>:begin" and never contain the word searched for.
        for (const std::string& entry : s_log)
            if (entry.find("alarm") != std::string::npos)
                fired.push_back(entry);
        return fired;
    }

    GMLObjectInstance* m_instance = nullptr;
};

// A positive countdown n set in frame 0 fires in frame n; zero and negative ones have an empty
// list.
struct AssignCase {
    const char* name;
    GMLVarHandle (*value)();
    int32_t countdown;            // right after the assignment
    std::vector<std::string> fired; // over frames 1 to 5, assigned in a step event of frame 0
};

class GMLAlarmAssignTest : public GMLAlarmTest, public testing::WithParamInterface<AssignCase> {};

TEST_P(GMLAlarmAssignTest, CountdownAndFiringFrame)
{
    const AssignCase& c = GetParam();
    GMLVarHandle alarm = AlarmValue(m_instance, 0);
    // Assigning to the named handle writes into the alarm and does not point the handle at another
    // value, so Get(0) sees the result. With 2.9 the countdown is 2, drops to 1 in frame 1 and
    // fires on reaching 0 in frame 2.
    alarm = c.value();
    EXPECT_EQ(m_instance->GetAlarms()->Get(0)->GetCountdown(), c.countdown);
    // Five frames go past the largest countdown, 3, so a second firing of the short ones would
    // show up too.
    Frames(5);
    EXPECT_EQ(Fired(), c.fired);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GMLAlarmAssignTest,
    testing::Values(
        AssignCase{"int1", [] { return GMLVarHandle(1); }, 1, {"1:alarm 0"}},
        AssignCase{"int3", [] { return GMLVarHandle(3); }, 3, {"3:alarm 0"}},
        AssignCase{"real2_9TruncatesTo2", [] { return GMLVarHandle(2.9); }, 2, {"2:alarm 0"}},
        AssignCase{"realMinus2_9TruncatesToMinus2", [] { return GMLVarHandle(-2.9); }, -2, {}},
        AssignCase{"int0NeverFires", [] { return GMLVarHandle(0); }, 0, {}},
        AssignCase{"negativeNeverFires", [] { return GMLVarHandle(-4); }, -4, {}},
        AssignCase{"real0_5TruncatesTo0", [] { return GMLVarHandle(0.5); }, 0, {}},
        AssignCase{"nanIsInt32Min", [] { return GMLVarHandle(std::nan("")); }, INT32_MIN, {}},
        AssignCase{"stringIsIgnored", [] { return GMLVarHandle(u"3"); }, 0, {}}),
    [](const testing::TestParamInfo<AssignCase>& info) { return info.param.name; });

TEST_F(GMLAlarmTest, FiresRightAfterTheBeginStepEventAndThenStaysIdle)
{
    AlarmValue(m_instance, 0) = 1; // in a step event of frame 0
    Frames(3);
    EXPECT_EQ(s_log, (std::vector<std::string>{"1:begin", "1:alarm 0", "2:begin", "3:begin"}))
        << "alarm fires after begin step, once";
    EXPECT_EQ(m_instance->GetAlarms()->Get(0)->GetCountdown(), 0) << "a fired alarm rests at 0";
}

// The event runs before the countdown of the same pass: 2 becomes 1 in frame 1 and 0 in frame 2,
// so the alarm fires in frame 2 and not in frame 3.
TEST_F(GMLAlarmTest, SetInTheOwnBeginStepEventCountsInTheSameFrame)
{
    s_onBeginStep = [](GMLObjectInstance* self) {
        if (s_frame == 1)
            AlarmValue(self, 0) = 2;
    };
    Frames(3);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"2:alarm 0"}));
}

TEST_F(GMLAlarmTest, AnAlarmEventThatSetsItsOwnAlarmRepeats)
{
    AlarmValue(m_instance, 1) = 2;
    // The event runs once the countdown has run out, and the new 2 must not be overwritten
    // afterwards. It is first counted in the next frame, so a firing in frame 2 leads to one in
    // frame 4.
    s_onAlarm = [](GMLObjectInstance* self, int n) { AlarmValue(self, n) = 2; };
    Frames(6);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"2:alarm 1", "4:alarm 1", "6:alarm 1"}));
}

// Alarms are counted in rising number order within a pass. When alarm 2 fires, 4 is still ahead
// and goes from 1 to 0 in frame 1, while 0 has already been passed and waits for frame 2.
TEST_F(GMLAlarmTest, AHigherAlarmSetByAnEventCountsInTheSamePassALowerOneInTheNext)
{
    AlarmValue(m_instance, 2) = 1;
    s_onAlarm = [](GMLObjectInstance* self, int n) {
        if (n == 2) {
            AlarmValue(self, 4) = 1; // made by this pass: the array grows and the pass reaches it
            AlarmValue(self, 0) = 1;
        }
    };
    Frames(3);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"1:alarm 2", "1:alarm 4", "2:alarm 0"}));
    // The highest number used is 4, and the length is that number plus one.
    EXPECT_EQ(m_instance->GetAlarms()->GetLength(), 5u);
}

TEST_F(GMLAlarmTest, AnInstanceTheObjectManagerNoLongerHasRunsNoAlarmEvent)
{
    // The array is fetched first and ticked directly, because the test is about an instance whose
    // record can no longer be found by its id.
    GMLAlarmArray* alarms = m_instance->GetAlarms();
    AlarmValue(m_instance, 0) = 1;
    s_instances.erase(m_instance->GetId()); // destroyed and flushed: the record is gone
    alarms->TickAll();
    EXPECT_TRUE(Fired().empty());
    EXPECT_EQ(alarms->Get(0)->GetCountdown(), 0) << "the countdown still runs out";
}

TEST_F(GMLAlarmTest, FirstUseOfAnAlarmGrowsTheArrayWithEmptyEntries)
{
    GMLAlarmArray* alarms = m_instance->GetAlarms();
    ASSERT_EQ(alarms->GetLength(), 0u);
    // Reading alarm 5 is enough to make it. Get makes a missing alarm, while Find only looks and
    // returns null for entries that were never made.
    GMLVarHandle alarm = AlarmValue(m_instance, 5);
    ASSERT_EQ(alarm.GetType(), eGMLVarType_Alarm);
    EXPECT_EQ(alarms->GetLength(), 6u);
    for (int32_t n = 0; n < 5; ++n)
        EXPECT_EQ(alarms->Find(n), nullptr) << "alarm " << n << " is not made";
    EXPECT_EQ(alarms->Find(5)->GetCountdown(), 0) << "a new alarm is idle";
    EXPECT_EQ(alarms->Get(5), alarms->Find(5));

    // Numbers below 0 or from kAlarmNumberLimit upward give null and must not lengthen the array,
    // which the length check at the end confirms.
    EXPECT_EQ(alarms->Get(-1), nullptr);
    EXPECT_EQ(alarms->Get(kAlarmNumberLimit), nullptr);
    AlarmValue(m_instance, -1) = 3; // lands nowhere
    EXPECT_EQ(alarms->GetLength(), 6u);
}

TEST_F(GMLAlarmTest, TheArrayFollowsItsInstanceId)
{
    EXPECT_EQ(m_instance->GetAlarms()->GetInstanceId(), m_instance->GetId());
    // The cast gives the null a pointer type, which selects the constructor taking an instance.
    // Without an instance the id is -1.
    EXPECT_EQ(GMLAlarmArray(static_cast<GMLObjectInstance*>(nullptr)).GetInstanceId(), -1);
    EXPECT_EQ(GMLAlarmArray().GetInstanceId(), -1);
}

// --- saved form -----------------------------------------------------------------------------------------------

std::vector<uint8_t> Le32(std::initializer_list<uint32_t> words)
{
    // The least significant byte goes first, so 77 becomes 4D 00 00 00. A negative number passed
    // as uint32_t keeps its two's complement bits.
    std::vector<uint8_t> bytes;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(w >> (8 * i)));
    return bytes;
}

TEST(GMLAlarmSaveTest, WritesEachExistingAlarmInNumberOrderThenTheMarker)
{
    GMLAlarmArray alarms(77);
    // Alarm 3 is made before alarm 0 to show that the output follows the numbers and not the order
    // of use. Alarms 1 and 2 are empty entries and leave no trace in the stream, which holds the
    // instance id, pairs of number and countdown, and the marker.
    alarms.Get(3)->SetCountdown(-2);
    alarms.Get(0)->SetCountdown(9);
    GMLSaveWriter out;
    alarms.Serialise(out);
    EXPECT_EQ(out.GetBytes(), Le32({77, 0, 9, 3, uint32_t(-2), kSaveEndMarker}));
}

TEST(GMLAlarmSaveTest, ReadingKeepsAlarmsTheStreamDoesNotName)
{
    GMLAlarmArray alarms(5);
    alarms.Get(1)->SetCountdown(7);
    // The stream names alarms 0 and 3 only. Its id 77 replaces the array's own 5, and alarm 1 must
    // come through untouched because reading adds to the array without clearing it first.
    std::vector<uint8_t> bytes = Le32({77, 0, 9, 3, 4, kSaveEndMarker});
    GMLSaveReader in(bytes);
    alarms.Deserialise(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(alarms.GetInstanceId(), 77);
    EXPECT_EQ(alarms.Get(0)->GetCountdown(), 9);
    EXPECT_EQ(alarms.Get(1)->GetCountdown(), 7) << "alarm 1 runs on as it was";
    EXPECT_EQ(alarms.Get(3)->GetCountdown(), 4);
    EXPECT_EQ(alarms.Find(2), nullptr);
}

TEST(GMLAlarmSaveTest, DamagedStreamsStopWithTheFailureFlag)
{
    // In the first row the pair for alarm 0 is complete and the stream ends where another number
    // or the marker is due. The other two rows have a marker, but their number is out of range.
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"no end marker", Le32({77, 0, 9})},
        {"a negative alarm number", Le32({77, uint32_t(-1), 9, kSaveEndMarker})},
        {"an alarm number past the limit", Le32({77, 0x7FFFFFFF, 9, kSaveEndMarker})},
    };
    for (const Row& row : rows) {
        GMLAlarmArray alarms;
        GMLSaveReader in(row.bytes);
        alarms.Deserialise(in);
        EXPECT_TRUE(in.Failed()) << row.what;
        // Only alarm 0 of the first row may have been made, giving length 1. A bad number has to
        // be turned down before the array grows, or 0x7FFFFFFF would ask for an enormous one.
        EXPECT_LE(alarms.GetLength(), 1u) << row.what;
    }
}

} // namespace
