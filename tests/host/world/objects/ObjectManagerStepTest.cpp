/*
 * Runs the manager's step pass and checks what happens to instances in it: the order in which they
 * are visited, motion, friction, animation, alarms, paths, leaving the room, and instances made or
 * destroyed on the way. The pass has three loops over the instances, for begin step, step and end
 * step, and a flush between the last two frees what was destroyed. Most tests prepare a record,
 * call Step once or twice and then read either the logged calls or the record's fields. Handlers
 * may change the list under the running pass, so several tests create, destroy or request a
 * restart from inside one.
 */
#include <cmath>

#include "tests/host/world/WorldTestSupport.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/grids/GMLPath.h"

using namespace worldtest;
using gml::eGMLEvent_Other;
using gml::eGMLEvent_Step;

namespace {

// Subevent numbers do not follow running order: the pass runs begin step (1), then step (0), then
// end step (2).
constexpr int32_t kStep = 0;
constexpr int32_t kBeginStep = 1;
constexpr int32_t kEndStep = 2;

void SetReal(gml::InstanceRecord* record, int32_t slot, double value)
{
    gml::GMLVar real(value);
    record->instance->SetBuiltin(slot, real);
}

// Keeps the order of the calls, so comparing the result checks who ran and in what order.
std::vector<int32_t> SelfIds(const std::vector<Call>& calls)
{
    std::vector<int32_t> ids;
    for (const Call& call : calls)
        ids.push_back(call.self);
    return ids;
}

class StepPassTest : public WorldTest {
protected:
    // Objects 1 and 2, each with a step handler that logs its calls.
    void MakeTwoSteppingObjects()
    {
        MakeWorld({Object(1), Object(2)});
        for (int32_t object : {1, 2})
            Handle(object, eGMLEvent_Step, kStep);
    }
};

TEST_F(StepPassTest, StepsByObjectIndexThenDepthDescendingThenId)
{
    MakeTwoSteppingObjects();
    gml::InstanceRecord* lowObjectDeep = Create(2);
    gml::InstanceRecord* shallow = Create(1);
    gml::InstanceRecord* deepFirst = Create(1);
    gml::InstanceRecord* deepSecond = Create(1);
    // Ids follow creation, so the four are 120001 to 120004 in the order made above. The expected
    // order of ids is 120003, 120004, 120002, 120001: object 2 comes last even though its instance
    // is the deepest.
    lowObjectDeep->SetDepth(100);
    shallow->SetDepth(-5);
    deepFirst->SetDepth(5);
    deepSecond->SetDepth(5);

    Manager().Step();

    EXPECT_EQ(SelfIds(CallsOf(eGMLEvent_Step)),
              (std::vector<int32_t>{deepFirst->id, deepSecond->id, shallow->id, lowObjectDeep->id}))
        << "object index first, whatever the depth; then the deeper first; equal depths by id";
    EXPECT_EQ(deepFirst->id, ObjectManager::kLastPlacedId + 3) << "run-time ids count up from 120001";
}

// The list is kept in order from frame to frame: new instances land at its end, and a depth may change anywhere.
TEST_F(StepPassTest, OrdersAgainAfterInstancesAreMadeAndDepthsChangeBetweenSteps)
{
    MakeTwoSteppingObjects();
    gml::InstanceRecord* a = Create(1);
    gml::InstanceRecord* b = Create(2);
    gml::InstanceRecord* c = Create(2);
    Manager().Step();
    // The log keeps growing across passes, so the calls of the first step are counted here and
    // skipped below.
    const size_t firstPass = CallsOf(eGMLEvent_Step).size();

    gml::InstanceRecord* d = Create(1);
    gml::InstanceRecord* e = Create(2);
    gml::InstanceRecord* f = Create(1);
    f->SetDepth(10);
    c->SetDepth(1);
    Manager().Step();

    // In the second pass object 1 gives f at depth 10, then a and d at equal depth by id. Object 2
    // gives c, now at depth 1, then b and e. The new instances are thus sorted in among the old
    // ones.
    const std::vector<Call> calls = CallsOf(eGMLEvent_Step);
    EXPECT_EQ(SelfIds({calls.begin() + ptrdiff_t(firstPass), calls.end()}),
              (std::vector<int32_t>{f->id, a->id, d->id, c->id, b->id, e->id}));
}

TEST_F(StepPassTest, AnInstanceMadeDuringAPassJoinsTheLoopsStillToCome)
{
    MakeWorld({Object(1), Object(2), Object(3)});
    // Create adds to the list while the pass is walking it. The loop has to notice the longer
    // list, since the new instance of object 2 still gets its step in this same loop.
    Handle(1, eGMLEvent_Step, kStep, [this](auto*, auto*) { Create(2); });
    Handle(1, eGMLEvent_Step, kEndStep, [this](auto*, auto*) { Create(3); });
    for (int32_t object : {2, 3}) {
        for (int32_t subevent : {kBeginStep, kStep, kEndStep})
            Handle(object, eGMLEvent_Step, subevent);
    }
    Create(1);

    Manager().Step();

    std::vector<std::pair<int32_t, int32_t>> made;
    for (const Call& call : CallsOf(eGMLEvent_Step)) {
        // Object 1's own calls are logged as well and are left out, so that only the instances
        // made during the pass are compared.
        if (call.object != 1)
            made.emplace_back(call.object, call.subevent);
    }
    EXPECT_EQ(made, (std::vector<std::pair<int32_t, int32_t>>{{2, kStep}, {2, kEndStep}, {3, kEndStep}}))
        << "made in the step: its step and end step; made in the end step: only its end step";
}

TEST_F(StepPassTest, ARestartRequestedDuringABeginStepStopsThePassAtOnce)
{
    MakeWorld({Object(1)});
    // Lets the handler ask for a restart once, so that the second pass can run to its end.
    bool requested = false;
    Handle(1, eGMLEvent_Step, kBeginStep, [&](auto*, auto*) {
        if (!requested)
            gml::restart_requested = 1;
        requested = true;
    });
    Handle(1, eGMLEvent_Step, kStep);
    Create(1);
    Create(1);

    Manager().Step();

    EXPECT_EQ(CallsOf(eGMLEvent_Step).size(), 1u) << "no later instance and no later loop runs";
    gml::restart_requested = 0;
    Manager().Step();
    // One call from the stopped pass, then two begin steps and two steps from the two instances in
    // the whole one.
    EXPECT_EQ(CallsOf(eGMLEvent_Step).size(), 1u + 2u + 2u) << "the next pass runs whole once it is cleared";
}

TEST_F(StepPassTest, AnInstanceDestroyedInTheStepIsSkippedAndFlushedBeforeTheEndStep)
{
    MakeWorld({Object(1)});
    gml::InstanceRecord* victim = nullptr;
    // The handler captures victim by reference, because the instance is created only after the
    // handler has been registered.
    Handle(1, eGMLEvent_Step, kStep, [&](gml::GMLObjectInstance* self, auto*) {
        if (self == victim->instance)
            return;
        // What instance_destroy does: the destroy event (none here), the mark, out of the lists, queued.
        victim->RunDestroyEvent();
        victim->instance->GetObject()->UnlinkInstance(victim->instance);
        gml::g_pendingDestroys.push_back(victim->instance);
    });
    Handle(1, eGMLEvent_Step, kEndStep);
    // The killer must be created first: at equal depth the lower id steps first, so the victim is
    // destroyed before its own turn comes.
    gml::InstanceRecord* killer = Create(1);
    victim = Create(1);
    // The ids are copied before the step, because the flush frees the victim's record and it must
    // not be read afterwards.
    const int32_t killerId = killer->id;
    const int32_t victimId = victim->id;

    Manager().Step();

    EXPECT_EQ(SelfIds(CallsOf(eGMLEvent_Step)), (std::vector<int32_t>{killerId, killerId}))
        << "the destroyed instance gets neither its step nor its end step";
    EXPECT_EQ(Manager().GetInstanceCount(), 1);
    EXPECT_EQ(Manager().FindInstance(victimId), nullptr) << "the flush between the loops removed the record";
    EXPECT_TRUE(gml::g_pendingDestroys.empty());
}

struct MotionCase {
    const char* name;
    double speed;
    double direction;
    double friction;
    // Whether the record has a collision body, in which case the step pass leaves both its
    // position and its speed alone.
    bool hasBody;
    double x; // after one step, from (100, 100)
    double y;
    double speedAfter;
};

class StepMotionTest : public WorldTest, public testing::WithParamInterface<MotionCase> {};

TEST_P(StepMotionTest, MovesBySpeedAndDirectionThenAppliesFriction)
{
    const MotionCase& c = GetParam();
    MakeWorld({Object(1)});
    gml::InstanceRecord* record = Create(1, 100.0, 100.0);
    record->SetDirection(c.direction);
    record->SetSpeed(c.speed);
    SetReal(record, gml::kSlot_friction, c.friction);
    // Serves only as an address: a non-null body pointer is what the case needs, and the test
    // never reads through it.
    int dummyBody = 0;
    if (c.hasBody)
        record->collisionBody = reinterpret_cast<CollisionBody*>(&dummyBody);

    Manager().Step();

    EXPECT_EQ(record->x, c.x);
    EXPECT_EQ(record->y, c.y);
    // Not-a-number is unequal to itself, so a plain comparison would fail even when the result is
    // right.
    if (std::isnan(c.speedAfter))
        EXPECT_TRUE(std::isnan(record->speed));
    else
        EXPECT_EQ(record->speed, c.speedAfter);
    EXPECT_EQ(record->xprevious, 100.0) << "xprevious holds the position before the move";
    EXPECT_EQ(record->instance->GetVariable(gml::kSlot_x)->ToReal(), c.x) << "the variable follows the record";
    // The pointer refers to a local variable of this test, so it is cleared before the record is
    // torn down.
    record->collisionBody = nullptr;
}

// The move uses the speed from before friction: with speed 3 and friction 1 the instance goes to
// 103 and then has speed 2. Friction works towards zero from either side and stops there, so 3
// with friction 5 ends at 0 and not at -2. Direction 90 points up the screen, which lowers y.
INSTANTIATE_TEST_SUITE_P(
    Motion, StepMotionTest,
    testing::Values(MotionCase{"FrictionSlows", 3.0, 0.0, 1.0, false, 100.0 + 3.0, 100.0, 3.0 - 1.0},
                    MotionCase{"FrictionPastZeroStops", 3.0, 0.0, 5.0, false, 100.0 + 3.0, 100.0, 0.0},
                    MotionCase{"NegativeSpeedSlowsTowardZero", -3.0, 0.0, 1.0, false, 100.0 - 3.0, 100.0, -3.0 + 1.0},
                    MotionCase{"UpIsNegativeY", 2.0, 90.0, 0.0, false, 100.0, 100.0 - 2.0, 2.0},
                    MotionCase{"ACollisionBodyLeavesTheMoveToTheCollisionPass", 3.0, 0.0, 1.0, true, 100.0, 100.0, 3.0},
                    MotionCase{"NotANumberDoesNotMove", NAN, 0.0, 1.0, false, 100.0, 100.0, NAN}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

struct AnimationCase {
    const char* name;
    int32_t frames; // of the object's sprite; -1: the object has no sprite
    double imageIndex;
    double imageSpeed;
    double after;
    size_t animationEnds;
};

class StepAnimationTest : public WorldTest, public testing::WithParamInterface<AnimationCase> {};

TEST_P(StepAnimationTest, AdvancesAndWrapsTheImageIndex)
{
    const AnimationCase& c = GetParam();
    ObjectRecord object = Object(1);
    // Minus one frames means no sprite at all, which differs from sprite 7 existing with zero
    // frames: the first keeps image_index at 0, the second lets it grow.
    object.spriteIndex = c.frames < 0 ? -1 : 7;
    MakeWorld({object});
    InstallSprites({{7, c.frames < 0 ? 0 : c.frames}});
    // Subevent 7 is the animation end, so the number of logged calls is the number of wraps.
    Handle(1, eGMLEvent_Other, 7);
    gml::InstanceRecord* record = Create(1, 10.0, 10.0);
    SetReal(record, gml::kSlot_image_index, c.imageIndex);
    *record->instance->GetVariable(gml::kSlot_image_speed) = c.imageSpeed;

    Manager().Step();

    if (std::isnan(c.after))
        EXPECT_TRUE(std::isnan(record->image_index));
    else
        EXPECT_EQ(record->image_index, c.after);
    EXPECT_EQ(CallsOf(eGMLEvent_Other).size(), c.animationEnds) << "animation end events";
}

// The speed is added first and the sum is then checked against the frames. 3.5 + 0.5 reaches 4 and
// wraps to 0, and 0 - 1 wraps to -1 + 4 = 3, with one event each. The sum -0.5 truncates to frame
// 0, so it is left alone without an event. With zero frames no event is raised, and 2 - 3 is set
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Animation, StepAnimationTest,
    testing::Values(AnimationCase{"PastTheLastFrameWrapsToZero", 4, 3.5, 0.5, 0.0, 1},
                    AnimationCase{"MinusAHalfTruncatesToFrameZeroAndStays", 4, -0.5, 0.0, -0.5, 0},
                    AnimationCase{"BelowZeroWrapsFromTheEnd", 4, 0.0, -1.0, 3.0, 1},
                    AnimationCase{"WithinTheFramesNoEvent", 4, 1.0, 0.5, 1.5, 0},
                    AnimationCase{"NoFramesWrapsNothing", 0, 5.0, 1.0, 6.0, 0},
                    AnimationCase{"NoFramesNegativeBecomesZero", 0, 2.0, -3.0, 0.0, 0},
                    AnimationCase{"NoSpriteKeepsZero", -1, 0.0, 1.0, 0.0, 0},
                    AnimationCase{"NotANumberWrapsAsBelowZero", 4, 1.0, NAN, NAN, 1}),
    [](const testing::TestParamInfo<AnimationCase>& info) { return std::string(info.param.name); });

struct OutsideCase {
    const char* name;
    double x;
    double y;
    bool outside;
};

class StepOutsideRoomTest : public WorldTest, public testing::WithParamInterface<OutsideCase> {};

TEST_P(StepOutsideRoomTest, RaisesTheOutsideRoomEventEveryStepOutside)
{
    const OutsideCase& c = GetParam();
    MakeWorld({Object(1)});
    Handle(1, eGMLEvent_Other, 0);
    Create(1, c.x, c.y);

    // Two steps, because the event is raised again for as long as the instance stays outside, not
    // just once on leaving.
    Manager().Step();
    Manager().Step();

    EXPECT_EQ(CallsOf(eGMLEvent_Other).size(), c.outside ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(OutsideRoom, StepOutsideRoomTest,
                         testing::Values(OutsideCase{"OnTheFarEdge", 640.0, 360.0, false},
                                         OutsideCase{"HalfAPixelPastTheRight", 640.0 + 0.5, 10.0, true},
                                         OutsideCase{"HalfAPixelPastTheBottom", 10.0, 360.0 + 0.5, true},
                                         OutsideCase{"OnTheOrigin", 0.0, 0.0, false},
                                         OutsideCase{"LeftOfTheRoom", -0.5, 10.0, true},
                                         OutsideCase{"AboveTheRoom", 10.0, -0.5, true}),
                         [](const testing::TestParamInfo<OutsideCase>& info) { return std::string(info.param.name); });

TEST_F(StepPassTest, BeginStepRunsTheEventThenTheAlarms)
{
    MakeWorld({Object(1)});
    Handle(1, eGMLEvent_Step, kBeginStep);
    Handle(1, gml::eGMLEvent_Alarm, 0);
    gml::InstanceRecord* record = Create(1);
    // A countdown of 1 runs out in the very next step, so the alarm falls in the same pass as the
    // begin-step event.
    record->instance->GetAlarms()->Get(0)->SetCountdown(1);

    Manager().Step();

    const std::vector<Call> calls = CallsOf();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, eGMLEvent_Step);
    EXPECT_EQ(calls[1].kind, gml::eGMLEvent_Alarm) << "the alarm fires right after the begin-step event";
}

} // namespace

namespace {

struct PathCase {
    const char* name;
    double position;
    double x;
    double y;
    double positionAfter;
    bool pathKept;
};

class StepPathTest : public WorldTest, public testing::WithParamInterface<PathCase> {};

// The position runs from 0 to 1 along the path, so a step adds path speed divided by path length.
TEST_P(StepPathTest, FollowsThePathBySpeedOverLength)
{
    const PathCase& c = GetParam();
    MakeWorld({Object(1)});
    gml::InstanceRecord* record = Create(1, 0.0, 0.0);
    auto* path = new gml::GMLPath(); // owned by the value below, copied into the variable
    path->AddPoint(0.0, 100.0);
    path->AddPoint(0.0, 0.0); // points go in at the front: (0, 0) then (0, 100)
    // The lengths are worked out after the last point has been added; the path is then 100 long,
    // and speed 10 advances the position by 0.1.
    path->UpdateLengths();
    gml::GMLObjectInstance* instance = record->instance;
    *instance->GetVariable(gml::kSlot_path_index) = gml::GMLVarHandle(path);
    *instance->GetVariable(gml::kSlot_path_speed) = 10.0;
    *instance->GetVariable(gml::kSlot_path_position) = c.position;
    // A speed that is not zero at the start shows that following a path resets it; otherwise the
    // final check for 0 would prove nothing.
    record->SetSpeed(4.0);

    Manager().Step();

    EXPECT_EQ(record->x, c.x);
    EXPECT_EQ(record->y, c.y);
    EXPECT_EQ(instance->GetVariable(gml::kSlot_path_position)->ToReal(), c.positionAfter);
    EXPECT_EQ(instance->GetVariable(gml::kSlot_path_index)->ToPath() != nullptr, c.pathKept);
    // 270 points down the screen, from (0, 0) towards a larger y, in line with 90 being up.
    EXPECT_EQ(record->direction, 270.0) << "towards the point, from the position before the step";
    EXPECT_EQ(record->speed, 0.0);
}

// The first case goes from 0 to 0.1, which is y = 10. In the second, 0.95 + 0.1 passes the end, so
// the position is held at 1.0, the instance stops on (0, 100) and the path is taken out of its
// variable.
INSTANTIATE_TEST_SUITE_P(Path, StepPathTest,
                         testing::Values(PathCase{"OneStepAlong", 0.0, 0.0, 10.0, 0.1, true},
                                         PathCase{"PastTheEndStopsOnTheLastPoint", 0.95, 0.0, 100.0, 1.0, false}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

} // namespace
