/*
 * Checks the built-ins with which one event runs another, a script restarts or ends the game, and
 * code asks whether a variable or payload exists. The fixture builds a chain of three objects and
 * makes two instances: child, from the bottom of the chain, acts as self, and wall acts as other.
 * Each handler run is recorded with the object that owns the handler, the event and both ids,
 * which shows whose handler ran and for whom. Restart and end are only requests until the frame is
 * over, so their test looks both before and after that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using kit::FixtureWorld;
using kit::HandlerCall;

constexpr int32_t kOther = gml::eGMLEvent_Other;
constexpr int32_t kStep = gml::eGMLEvent_Step;
constexpr int32_t kUserEvent = 12;

// parent <- 37 <- 392 (two members without events of their own), and a wall that stands for a second instance.
FixtureWorld ChainWorld()
{
    FixtureWorld world;
    world.Object(obj_enemy_parent).Object(obj_enemy_37, obj_enemy_parent).Object(obj_enemy_392, obj_enemy_37);
    world.Object(obj_wall);
    world.Room(rm_1, 320, 180);
    return world;
}

class EventCallsKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(ChainWorld());
        EnemiesAsPlainActors();
        Frame();
        child = Create(obj_enemy_392);
        wall = Create(obj_wall);
        // The tests compare the whole list of recorded calls, so anything recorded while the world
        // was set up has to go first.
        Handlers().ClearCalls();
    }
    void TearDown() override
    {
        // Both records are read here, so they must still belong to existing instances when a test
        // ends. A test that empties the rooms has to make the two again.
        for (gml::InstanceRecord* record : {child, wall})
            gml::instance_destroy(GMLVarHandle(record->instance));
        // Destroying only queues the instances. The flush frees them while the world still stands.
        gml::instance_destroy_flush();
        HeadlessWorld::TearDown();
    }

    gml::InstanceRecord* child = nullptr;
    gml::InstanceRecord* wall = nullptr;
};

TEST_F(EventCallsKitTest, PerformRunsTheInheritedHandlerWithTheCallersOther)
{
    // Only the top of the chain has a handler. The expected call therefore names obj_enemy_parent
    // as its owner but carries the child's id as self.
    On(obj_enemy_parent, kOther, kUserEvent);
    gml::event_perform(GMLVarHandle(child->instance), GMLVarHandle(wall->instance), kOther, kUserEvent);
    EXPECT_EQ(Handlers().Calls(), (std::vector<HandlerCall>{{obj_enemy_parent, kOther, kUserEvent, child->id, wall->id}}));

    Handlers().ClearCalls();
    // The wall stays a valid other in each row, so the kind or the self is what stops the event.
    // All of these are dropped without running a handler.
    const struct {
        const char* name;
        GMLVarHandle self;
        int32_t kind;
    } none[] = {{"kind 11", GMLVarHandle(child->instance), 11},
                {"kind -1", GMLVarHandle(child->instance), -1},
                {"self names no instance", GMLVarHandle(999999), kOther},
                {"self undefined", GMLVarHandle(), kOther}};
    for (const auto& c : none) {
        gml::event_perform(c.self, GMLVarHandle(wall->instance), c.kind, kUserEvent);
        EXPECT_TRUE(Handlers().Calls().empty()) << c.name;
    }
}

TEST_F(EventCallsKitTest, InheritedReachesTheGrandparentAndNeverRunsAnAncestorTwice)
{
    std::vector<std::string> ran;
    On(obj_enemy_392, kStep, 0, [&](GMLObjectInstance* self, GMLObjectInstance* other) {
        ran.push_back("392");
        // The search goes on above the object whose handler is running. Object 37 has no step, so
        // it is passed over and the parent's handler runs. That one calls up as well, finds
        // nothing above it and returns.
        gml::event_inherited(self, other, kStep, 0);
    });
    On(obj_enemy_parent, kStep, 0, [&](GMLObjectInstance* self, GMLObjectInstance* other) {
        ran.push_back("parent");
        gml::event_inherited(self, other, kStep, 0); // no parent above: nothing
    });
    gml::event_perform(GMLVarHandle(child->instance), GMLVarHandle(wall->instance), kStep, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"392", "parent"})) << "37 has none: its parent's runs";
    EXPECT_EQ(Handlers().Calls().back(), (HandlerCall{obj_enemy_parent, kStep, 0, child->id, wall->id}));
}

// A middle handler that calls up, inherited by the child that has none of its own: the lookup from the child's
// parent finds that same handler again, so the call must go on above it, and each ancestor runs once.
TEST_F(EventCallsKitTest, AnInheritedHandlerThatCallsUpRunsEachAncestorOnce)
{
    std::vector<std::string> ran;
    On(obj_enemy_37, kStep, 0, [&](GMLObjectInstance* self, GMLObjectInstance* other) {
        ran.push_back("37");
        gml::event_inherited(self, other, kStep, 0);
    });
    On(obj_enemy_parent, kStep, 0, [&](GMLObjectInstance* self, GMLObjectInstance* other) {
        ran.push_back("parent");
        gml::event_inherited(self, other, kStep, 0);
    });
    gml::event_perform(GMLVarHandle(child->instance), GMLVarHandle(wall->instance), kStep, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"37", "parent"}));
}

TEST_F(EventCallsKitTest, RestartRequestedInAHandlerLetsItFinishAndRestartsAtTheFramesEnd)
{
    std::vector<std::string> order;
    On(obj_wall, kStep, 0, [&](GMLObjectInstance*, GMLObjectInstance*) {
        // Acts on its first run only, so a later step could neither ask for another restart nor
        // add to the order.
        if (!order.empty())
            return;
        // Returns like an ordinary call. The request is visible at once in restart_requested, and
        // the rest of the handler still runs, including its write to global 700.
        gml::game_restart();
        order.push_back(gml::restart_requested.ToInt() == 1 ? "requested" : "not requested");
        *gml::g_globalTable.Get(700) = 5;
        order.push_back("handler finished");
    });
    // Kept as a baseline, so that only the stop caused by the restart is counted.
    const int32_t stopsBefore = FrameHost().GetSoundStopCount();
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"requested", "handler finished"}));
    EXPECT_EQ(gml::restart_requested.ToInt(), 0) << "taken at the frame's end";
    EXPECT_FALSE(gml::variable_global_exists(700)) << "the globals were reset after the handler wrote one";
    EXPECT_EQ(FrameHost().GetSoundStopCount(), stopsBefore + 1);

    gml::game_end();
    EXPECT_FALSE(FrameHost().IsQuitRequested()) << "only at the frame's end";
    Frame();
    EXPECT_TRUE(FrameHost().IsQuitRequested());
    // The old pointers name records from before the restart, and TearDown is going to read them.
    child = Create(obj_enemy_392); // the restart emptied the rooms
    wall = Create(obj_wall);
}

TEST_F(EventCallsKitTest, VariableExistenceOfGlobalsAndSlots)
{
    GMLVarHandle& global = *gml::g_globalTable.Get(700);
    global = 3;
    EXPECT_TRUE(gml::variable_global_exists(700));
    // Existence depends on the value's type: a global that was written and then set to undefined
    // counts as missing, just like one never written.
    global = GMLVarHandle();
    const struct {
        int32_t index;
        bool exists;
    } globals[] = {{700, false}, {-1, false}, {785, false}, {784, false}};
    for (const auto& c : globals)
        EXPECT_EQ(gml::variable_global_exists(c.index), c.exists) << c.index;

    GMLObjectInstance* self = child->instance;
    EXPECT_FALSE(gml::variable_local_exists(self, self, 300));
    EXPECT_FALSE(gml::variable_local_exists(self, self, 300)) << "asking made the slot but left it undefined";
    gml::Var(self, 301) = 1.5;
    EXPECT_TRUE(gml::variable_local_exists(self, self, 301));
    EXPECT_TRUE(gml::variable_local_exists(self, self, gml::kSlot_x)) << "a built-in";
    EXPECT_FALSE(gml::variable_local_exists(self, self, -1));
    EXPECT_FALSE(gml::variable_local_exists(self, self, 573));
    // Slot 301 was found on the real self just above, so the null self alone makes this false.
    EXPECT_FALSE(gml::variable_local_exists(nullptr, self, 301));
}

TEST_F(EventCallsKitTest, DeletingAPayloadDeletesItOnceThroughItsValue)
{
    // Static because a destructor of a local struct cannot use the automatic variables of the
    // function around it.
    static int32_t s_deleted = 0;
    struct Counted : gml::GMLOpaque {
        ~Counted() override { ++s_deleted; }
    };
    {
        // Lives in an inner scope so that its release happens before the last count is checked.
        GMLVarHandle value;
        value->SetOpaque(new Counted);
        EXPECT_TRUE(gml::resource_exists(value.ToOpaque()));
        gml::resource_delete(value);
        EXPECT_EQ(s_deleted, 1);
        EXPECT_FALSE(gml::resource_exists(value.ToOpaque()));
        // The payload is already gone, so deleting through the same value again must leave the
        // count at 1.
        gml::resource_delete(value);
    }
    EXPECT_EQ(s_deleted, 1) << "the value's release found nothing more to delete";
    EXPECT_FALSE(gml::resource_exists(nullptr));
}

} // namespace
