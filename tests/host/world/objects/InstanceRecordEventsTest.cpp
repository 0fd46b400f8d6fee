/*
 * Runs events directly on instance records and checks which handlers answer, in what order, and
 * what state the record is left in. A test sets up its objects with MakeWorld, registers handlers
 * with Handle, creates instances and then calls the record's Run methods itself, so no step pass
 * is involved. Handlers that ran appear as Call entries, and CallsOf reads them back, filtered by
 * event kind or whole. Handlers are registered per object, so instances of one object share them.
 */
#include "tests/host/world/WorldTestSupport.h"

using namespace worldtest;
using gml::eGMLEvent_Collision;
using gml::eGMLEvent_Keyboard;

namespace {

class InstanceEventsTest : public WorldTest {};

struct KeyboardCase {
    const char* name;
    // The order in this list is the order of registration, which the first case makes the reverse
    // of the expected running order.
    std::vector<int32_t> handled; // subevents of (5, k) with handlers
    std::vector<int32_t> ran;
};

class KeyboardEventTest : public WorldTest, public testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardEventTest, RunsTheKeysOwnEventThenTheAnyKeyEvent)
{
    MakeWorld({Object(1)});
    for (int32_t subevent : GetParam().handled)
        Handle(1, eGMLEvent_Keyboard, subevent);
    gml::InstanceRecord* record = Create(1);

    // One call may run two handlers: first subevent 65, the key itself, then subevent 1, the
    // any-key event. Either may be missing without stopping the other.
    record->RunKeyboardEvent(65);

    std::vector<int32_t> ran;
    for (const Call& call : CallsOf(eGMLEvent_Keyboard))
        ran.push_back(call.subevent);
    EXPECT_EQ(ran, GetParam().ran);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyboardEventTest,
                         testing::Values(KeyboardCase{"BothInOrder", {1, 65}, {65, 1}},
                                         KeyboardCase{"OnlyAnyKey", {1}, {1}},
                                         KeyboardCase{"OnlyTheKey", {65}, {65}}),
                         [](const testing::TestParamInfo<KeyboardCase>& info) { return std::string(info.param.name); });

TEST_F(InstanceEventsTest, ACollisionHandlerForTheOtherObjectsParentServesItsChildren)
{
    // A collides with C, whose parent is B, whose parent is D; A has handlers for B and D, none for C.
    constexpr int32_t A = 1, B = 2, C = 3, D = 4;
    MakeWorld({Object(A), Object(B, 0, D), Object(C, 0, B), Object(D)});
    Handle(A, eGMLEvent_Collision, D);
    Handle(A, eGMLEvent_Collision, B);
    gml::InstanceRecord* a = Create(A);
    gml::InstanceRecord* c = Create(C);

    // C has no handler of its own, so the search climbs to B and stops there. D's handler was
    // registered first but lies further up, so it stays silent, and the logged subevent is B, not
    // C.
    a->RunCollisionEvent(C, c);
    a->RunCollisionEvent(C, nullptr);
    c->RunCollisionEvent(A, a);

    EXPECT_EQ(CallsOf(), (std::vector<Call>{{A, eGMLEvent_Collision, B, a->id, c->id}}))
        << "the nearest ancestor's handler, once, with other = the colliding instance; nothing for a null other "
           "or an object without handlers";
}

TEST_F(InstanceEventsTest, ADestroyWithoutHandlerStillMarksTheRecord)
{
    MakeWorld({Object(1), Object(2)});
    Handle(2, gml::eGMLEvent_Destroy, 0);
    gml::InstanceRecord* plain = Create(1);
    gml::InstanceRecord* handled = Create(2);

    plain->RunDestroyEvent();
    handled->RunDestroyEvent();

    EXPECT_TRUE(plain->destroyed);
    EXPECT_TRUE(handled->destroyed);
    EXPECT_EQ(CallsOf().size(), 1u);
    // Destroyed records stay findable until the flush.
    EXPECT_EQ(Manager().FindInstance(plain->id), plain);
    plain->destroyed = handled->destroyed = false; // the manager's teardown frees them as live instances
}

TEST_F(InstanceEventsTest, RunEventSaysWhetherAHandlerRan)
{
    MakeWorld({Object(1)});
    Handle(1, gml::eGMLEvent_Other, 4);
    gml::InstanceRecord* record = Create(1);

    EXPECT_TRUE(record->RunEvent(gml::eGMLEvent_Other, 4));
    EXPECT_FALSE(record->RunEvent(gml::eGMLEvent_Other, 5));
    gml::InstanceRecord detached;
    // Object 1 does handle subevent 4, so the false result below can come only from the record
    // having no instance.
    detached.objectIndex = 1;
    EXPECT_FALSE(detached.RunEvent(gml::eGMLEvent_Other, 4)) << "a record without an instance runs nothing";
    EXPECT_EQ(CallsOf().size(), 1u);
}

TEST_F(InstanceEventsTest, MouseAndRoomRunnersUseTheirSubevents)
{
    MakeWorld({Object(1)});
    // The sums are a base plus a button number: held 50, pressed 53, released 56. Button 2 held is
    // therefore subevent 52, and button 1 released is 57.
    for (int32_t subevent : {50 + 2, 53 + 0, 56 + 1})
        Handle(1, gml::eGMLEvent_Mouse, subevent);
    for (int32_t subevent : {4, 5, 7})
        Handle(1, gml::eGMLEvent_Other, subevent);
    gml::InstanceRecord* record = Create(1);

    record->RunMouseHeldEvent(2);
    record->RunMousePressedEvent(0);
    record->RunMouseReleasedEvent(1);
    record->RunRoomStartEvent();
    record->RunRoomEndEvent();
    record->RunAnimationEndEvent();

    EXPECT_EQ(CallsOf().size(), 6u);
}

} // namespace
