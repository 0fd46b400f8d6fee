/*
 * Checks the room built-ins, which mostly record a request in the room manager for the next frame
 * to carry out. The tests therefore look at the pending room right after a call and at the current
 * room after Frame(). Events hooked on the placed markers show which rooms were really entered or
 * left. The last two tests repeat the calls without a current room and without a room manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/world/rooms/LoadedRoom.h"
#include "host/world/rooms/RoomManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLObjectInstance;
using kit::FixtureWorld;

constexpr int32_t kRoomStep = gml::eGMLEvent_Step;
constexpr int32_t kOther = gml::eGMLEvent_Other;
// Subevents of the Other event, sent when a room is entered and when it is left.
constexpr int32_t kRoomStart = 4;
constexpr int32_t kRoomEnd = 5;

// The room order rm_1, rm_3, rm_12, each with one placed marker; rm_13 is a room the tables lack.
FixtureWorld ThreeRooms()
{
    FixtureWorld world;
    world.AddSprite({spr_1, "spr_kit_actor", 8, 8}).Object(obj_wall, -1, 0, spr_1);
    world.Room(rm_1, 320, 180, {{100001, obj_wall, 16, 16, 0}})
        .Room(rm_3, 320, 180, {{100002, obj_wall, 16, 16, 0}})
        .Room(rm_12, 320, 180, {{100003, obj_wall, 16, 16, 0}});
    return world;
}

// The tests compare these pointers directly, so they rely on getting the same reference for the
// same index each time.
gml::GMLResourceRef* Ref(int32_t room) { return gml::HostGetRoomRef(room); }

class RoomsKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(ThreeRooms());
        // Enters the first room of the order. Handlers hooked in a test come after this, so that
        // first room start is not among the recorded events.
        Frame();
        ASSERT_EQ(Current(), rm_1);
    }

    int32_t Current() { return World().Rooms().GetCurrentRoomIndex(); }
    // Gives -1 when no change is requested.
    int32_t Pending() { return World().Rooms().GetPendingRoom(); }
    // The room start and end events so far, as "start <id>" and "end <id>".
    std::vector<std::string> RoomEvents()
    {
        std::vector<std::string> lines;
        // Any subevent but the room start is written as "end", so a test that uses this should
        // hook no other Other events.
        for (const kit::HandlerCall& call : Handlers().CallsOf(kOther))
            lines.push_back((call.subevent == kRoomStart ? "start " : "end ") + std::to_string(call.self));
        return lines;
    }
};

TEST_F(RoomsKitTest, NextAndPreviousWalkTheFixturesOrder)
{
    // Only the forward direction wraps: after rm_12 comes rm_1, but before rm_1 there is nothing.
    EXPECT_EQ(gml::room_next(Ref(rm_1)), Ref(rm_3));
    EXPECT_EQ(gml::room_next(Ref(rm_12)), Ref(rm_1)) << "the last room is followed by the first";
    EXPECT_EQ(gml::room_previous(Ref(rm_12)), Ref(rm_3));
    EXPECT_EQ(gml::room_previous(Ref(rm_1)), nullptr) << "nothing comes before the first room";
    EXPECT_EQ(gml::room_next(Ref(rm_13)), nullptr) << "a room outside the order";
    EXPECT_EQ(gml::room_previous(Ref(rm_13)), nullptr);
    EXPECT_EQ(gml::room_get_name(Ref(rm_3)), u"");
}

TEST_F(RoomsKitTest, ARefusedGotoLeavesThePendingRoom)
{
    // A valid request is placed first, so that each refusal below has something it could wrongly
    // overwrite.
    ASSERT_TRUE(gml::room_goto(Ref(rm_12)));
    EXPECT_EQ(Pending(), rm_12);
    EXPECT_FALSE(gml::room_goto(Ref(rm_13))) << "a room without a record";
    EXPECT_FALSE(gml::room_goto(nullptr));
    gml::GMLResourceRef outside(-3);
    EXPECT_FALSE(gml::room_goto(&outside)) << "a negative index";
    gml::GMLResourceRef beyond(176);
    EXPECT_FALSE(gml::room_goto(&beyond));
    EXPECT_EQ(Pending(), rm_12);
    // Carrying out the change proves that the request itself survived, not just the number read
    // back.
    Frame();
    EXPECT_EQ(Current(), rm_12);
}

// Both requests are made in one step; the room change of the next frame enters only the later one.
TEST_F(RoomsKitTest, TheLaterOfTwoRequestsInOneFrameWins)
{
    On(obj_wall, kOther, kRoomStart);
    // The step runs after the point in the frame where rooms change, so both requests wait for the
    // second Frame().
    On(obj_wall, kRoomStep, 0, [](GMLObjectInstance*, GMLObjectInstance*) {
        gml::room_goto(Ref(rm_3));
        gml::room_goto(Ref(rm_12));
    });
    Frame();
    EXPECT_EQ(Current(), rm_1) << "a request never changes the room at once";
    Frame();
    EXPECT_EQ(Current(), rm_12);
    // Id 100003 is the marker placed in rm_12; an entry into rm_3 would have added "start 100002".
    EXPECT_EQ(RoomEvents(), (std::vector<std::string>{"start 100003"})) << "rm_3 was never entered";
}

TEST_F(RoomsKitTest, RestartLeavesAndReentersTheCurrentRoom)
{
    On(obj_wall, kOther, kRoomStart);
    On(obj_wall, kOther, kRoomEnd);
    gml::room_restart();
    // A restart is an ordinary request whose target is the current room.
    EXPECT_EQ(Pending(), rm_1);
    Frame();
    EXPECT_EQ(Current(), rm_1);
    // The order matters: the old marker gets its room end before the new one, with the same placed
    // id, gets its room start.
    EXPECT_EQ(RoomEvents(), (std::vector<std::string>{"end 100001", "start 100001"}));
    EXPECT_EQ(InstancesOf(obj_wall).size(), 1u) << "the placement is made afresh, not added";
}

TEST_F(RoomsKitTest, GotoNextFollowsTheOrderAndWrapsAtTheEnd)
{
    // The return value is the index of the requested room, given before the change takes place.
    EXPECT_EQ(gml::room_goto_next(), rm_3);
    Frame();
    ASSERT_TRUE(gml::room_goto(Ref(rm_12)));
    Frame();
    EXPECT_EQ(gml::room_goto_next(), rm_1) << "the last room is followed by the first";
    Frame();
    EXPECT_EQ(Current(), rm_1);
}

TEST_F(RoomsKitTest, SetPersistentWritesTheFlagsLowByteIntoTheCurrentRoom)
{
    LoadedRoom* current = World().Rooms().GetCurrentRoom();
    // 257 is 0x101, whose low byte is 1, so the flag is set. It lands in the current room rm_1
    // although rm_12 is passed.
    gml::room_set_persistent(Ref(rm_12), 257);
    EXPECT_EQ(current->GetPersistentFlag(), 1) << "the room argument is not read";
    // 512 is 0x200, whose low byte is 0: a nonzero argument clears the flag, and a null room is
    // accepted.
    gml::room_set_persistent(nullptr, 512);
    EXPECT_EQ(current->GetPersistentFlag(), 0);
    EXPECT_FALSE(current->IsPersistent());
}

// Before the first room is entered there is no current room: nothing to follow, restart or mark persistent.
class BeforeTheFirstRoomTest : public kit::HeadlessWorld {};

TEST_F(BeforeTheFirstRoomTest, RequestsThatNeedACurrentRoomDoNothing)
{
    // Built but not yet stepped: the first room is entered only by the Frame() further down.
    Build(ThreeRooms());
    ASSERT_EQ(World().Rooms().GetCurrentRoom(), nullptr);
    // 0 here means that nothing was requested, which the pending room of -1 confirms below.
    EXPECT_EQ(gml::room_goto_next(), 0);
    gml::room_restart();
    gml::room_set_persistent(Ref(rm_1), 1);
    EXPECT_EQ(World().Rooms().GetPendingRoom(), -1);
    Frame();
    EXPECT_EQ(World().Rooms().GetCurrentRoomIndex(), rm_1);
    // The earlier call named rm_1, yet nothing was stored for it to pick up on entry.
    EXPECT_FALSE(World().Rooms().GetCurrentRoom()->IsPersistent());
}

// Without a room manager (before loading, after shut-down) the requests are refused and change nothing.
TEST(RoomRequestsTest, WithoutARoomManagerNothingIsRequested)
{
    // A plain TEST without the world fixture, so no manager exists; the last two calls only have
    // to return.
    gml::GMLResourceRef room(1);
    EXPECT_FALSE(gml::room_goto(&room));
    EXPECT_EQ(gml::room_goto_next(), 0);
    gml::room_restart();
    gml::room_set_persistent(&room, 1);
}

} // namespace
