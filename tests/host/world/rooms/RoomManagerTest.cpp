/*
 * Drives the room manager through room changes and compares the log of steps, the live instance
 * ids, the view arrays and the slot and pool counts with what is expected. A change has two
 * halves: GotoRoom, RestartRoom or a write to the room global asks for it, and a later ChangeRoom
 * carries it out or drops it. A persistent room that is left stays in its state slot as bytes and
 * is restored from them, while other rooms are released. Further tests cover view placement, the
 * order of rooms, the limits on slots and placements, and which clusters are loaded and unloaded.
 */
#include <algorithm>
#include <cmath>

#include "tests/host/world/RoomTestSupport.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLVar.h"

using namespace worldtest;

namespace {

using RoomChangeTest = TwoRoomTest;

TEST_F(RoomChangeTest, TheFirstRoomIsMadeSetUpFilledAndStartedInThatOrder)
{
    MakeTwoRooms();
    // The room global already names the first room while no room is current, and that difference
    // is what counts as a pending change.
    EXPECT_TRUE(Rooms().IsRoomChangePending()) << "no current room yet";

    ASSERT_TRUE(Rooms().ChangeRoom());

    // The whole log is compared, not picked lines, so an extra, missing or swapped step fails the
    // test.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Creating room 5", "rumble 0 0 0", "Setting room 5", "grid 640x360 cells 64x64",
                             "bake 5 640x360", "background 0 of 5", "background 1 of 5", "Loading Room 5",
                             "instance code 100001", "instance code 100002", "create 100001", "create 100002",
                             "animation end 100001", "animation end 100002", "room code 5", "Loaded Room 5",
                             "start 100001", "start 100002", "release unused sprites"}))
        << "every instance exists before its creation code, every creation code runs before the first create "
           "event, and the first room gets the animation end event before its room creation code";
    EXPECT_FALSE(Rooms().IsRoomChangePending());
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002}));
    EXPECT_EQ(gml::room_width.ToInt(), 640);
    EXPECT_EQ(gml::room_persistent.ToInt(), 0);
    EXPECT_EQ(gml::view_wview.ReadIndex(0).ToInt(), 728) << "640 scaled by the view scale at load";
    EXPECT_EQ(gml::view_hport.ReadIndex(0).ToInt(), 675);
    EXPECT_FALSE(Rooms().ChangeRoom()) << "nothing pending";
}

TEST_F(RoomChangeTest, AChangeEndsStoresAndReleasesTheOldRoomAroundTheNewOne)
{
    MakeTwoRooms();
    // The first ChangeRoom loads no clusters itself, as the log in the test above shows. Without
    // this call OnlyA would not be loaded when the change unloads it, and Shared would be missing
    // from the final list.
    Rooms().LoadRoomClusters(-1, kRoomA); // what the loading sequence does before the first room
    ASSERT_TRUE(Rooms().ChangeRoom());
    // TakeLog hands back the lines so far and empties the log. It is called here for the second
    // effect, so that the comparison below covers the change alone.
    TakeLog();

    Enter(kRoomB);

    // The old room gets its end events before the new clusters are loaded, but it is released, and
    // OnlyA unloaded, only after the new room has started. Both rooms therefore hold a slot during
    // the change, and one slot is left after it.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Creating room 6", "end 100001", "end 100002", "load OnlyB", "atlas bAtlas",
                             "rumble 0 0 0", "Setting room 6", "grid 640x360 cells 64x64", "bake 6 640x360",
                             "Loading Room 6", "instance code 100011", "create 100011", "room code 6",
                             "Loaded Room 6", "start 100011", "Releasing room 5", "unload OnlyA",
                             "release unused sprites"}))
        << "no animation end event after the first room";
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100011}));
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 1);
    EXPECT_EQ(Rooms().GetKeptRoom(kRoomA), nullptr) << "only persistent rooms are kept";
    EXPECT_EQ(loadedClusters, (std::vector<std::string>{"Shared", "OnlyB"}));
}

TEST_F(RoomChangeTest, RestartingANonPersistentRoomMakesItAfresh)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    TakeLog();

    // Only asks for the change. The old and the new room then both have index 5, so the index
    // alone cannot tell which of the two is being released.
    Rooms().RestartRoom();
    ASSERT_TRUE(Rooms().ChangeRoom());

    // The filter lets "animation" through although no such line is expected: one would break the
    // comparison, which shows that a restart does not count as entering the first room.
    const std::vector<std::string> events = Only(TakeLog(), {"end", "create", "start", "animation", "Releasing"});
    EXPECT_EQ(events, (std::vector<std::string>{"end 100001", "end 100002", "create 100001", "create 100002",
                                                "start 100001", "start 100002", "Releasing room 5"}));
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002}))
        << "the new instances survive: the old room's index is the current one, so its instances are not destroyed";
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 1) << "the old room frees its own slot, not the new one's";
}

TEST_F(RoomChangeTest, APersistentInstanceIsCarriedIntoTheNextRoomWithoutASecondCreate)
{
    MakeTwoRooms(false, {{100003, kPersistent}});
    ASSERT_TRUE(Rooms().ChangeRoom());
    TakeLog();

    Enter(kRoomB);

    // A second "create 100003" would pass this filter and fail the comparison. The instance still
    // gets the end event of room A and the start event of room B.
    const std::vector<std::string> carried = Only(TakeLog(), {"create 100003", "start 100003", "end 100003"});
    EXPECT_EQ(carried, (std::vector<std::string>{"end 100003", "start 100003"}));
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100003, 100011}));
    // The carried instance now comes first in the list, ahead of the one room B made, and its
    // record names room B.
    EXPECT_EQ(Manager().GetInstance(0)->roomIndex, kRoomB);
}

TEST_F(RoomChangeTest, AKeptRoomComesBackWithItsInstancesAndViewsButTheViewWidthOfItsData)
{
    // With true, room A is persistent, so leaving it stores it; with false, as in the tests above,
    // it is dropped.
    MakeTwoRooms(true);
    ASSERT_TRUE(Rooms().ChangeRoom());
    *Manager().GetInstance(0)->instance->GetVariable(200) = 7.5;
    gml::view_xview.Index(0) = 48;
    // Overwrites the 728 that loading put there. Reading 728 again after the return shows that the
    // width was worked out anew, while 48 and 30 can be read back because they were saved with the
    // room.
    gml::view_wview.Index(0) = 99;
    gml::view_angle.Index(0) = 30;
    TakeLog();

    Enter(kRoomB);
    ASSERT_NE(Rooms().GetKeptRoom(kRoomA), nullptr);
    EXPECT_TRUE(Rooms().GetKeptRoom(kRoomA)->GetStoredList().empty()) << "a kept room holds its instances as bytes";
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100011}));
    // One slot for room B, which is current, and one for room A, which is kept.
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 2);
    TakeLog();

    Enter(kRoomA);

    const std::vector<std::string> events = Only(TakeLog(), {"create", "start", "Loading", "instance code"});
    EXPECT_EQ(events, (std::vector<std::string>{"start 100001", "start 100002"})) << "restored, not made";
    ASSERT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002}));
    EXPECT_EQ(Manager().GetInstance(0)->instance->GetVariable(200)->ToReal(), 7.5);
    EXPECT_EQ(gml::view_xview.ReadIndex(0).ToInt(), 48);
    EXPECT_EQ(gml::view_angle.ReadIndex(0).ToInt(), 30);
    EXPECT_EQ(gml::view_wview.ReadIndex(0).ToInt(), 728) << "view_wview is not saved: it comes from the data";
    // Room B is not persistent, so leaving it frees its slot and only room A's remains.
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 1);
}

// A kept room's instance names the persistent instance, which leaves with the room and is destroyed elsewhere:
// each read of the room's bytes makes a body of its own for that value, which the room holds until it is left
// again.
TEST_F(RoomChangeTest, AKeptRoomFreesTheBodiesItsInstancesWereReadWithWhenLeft)
{
    MakeTwoRooms(true, {{100003, kPersistent}});
    ASSERT_TRUE(Rooms().ChangeRoom());
    gml::InstanceRecord* carried = nullptr;
    // Looks through the whole list for the id, so the test does not depend on where the instance
    // stands in it. If it is not there, carried stays null and the assertion below stops the test.
    for (int32_t i = 0; i < Manager().GetInstanceCount(); ++i)
        carried = Manager().GetInstance(i)->id == 100003 ? Manager().GetInstance(i) : carried;
    ASSERT_NE(carried, nullptr);
    // An instance value, the kind the reader makes (assignment would store the id).
    gml::GMLVarHandle& value = *Manager().GetInstance(0)->instance->GetVariable(204);
    static_cast<gml::GMLVar&>(*value).SetInstanceValue(carried->instance);
    Enter(kRoomB);
    // The persistent instance came along to room B. Destroying it here leaves the stored bytes of
    // room A naming an instance that is no longer alive.
    gml::instance_destroy(gml::GMLVarHandle(100003));
    gml::instance_destroy_flush();
    Enter(kRoomA);
    // Expected to be 3: the live instances 100001 and 100002, and one body made for the destroyed
    // instance that the bytes still name.
    const int32_t inA = gml::g_instancePool->GetUsedCount();
    EXPECT_EQ(inA, int32_t(LiveIds().size()) + 1) << "the live instances and the room's one copy";

    // A body left behind on each visit would make the counts grow from round to round. In room B
    // only 100011 is alive, so the count must fall from 3 to 1 and rise to 3 again on the way
    // back.
    for (int visit = 0; visit < 3; ++visit) {
        Enter(kRoomB);
        EXPECT_EQ(gml::g_instancePool->GetUsedCount(), int32_t(LiveIds().size())) << "visit " << visit;
        Enter(kRoomA);
        EXPECT_EQ(gml::g_instancePool->GetUsedCount(), inA) << "visit " << visit;
    }
}

// A view array holds an instance value naming the persistent instance, which is alive when the kept room is left:
// the room's view bytes carry the instance whole, and each read of them makes a body for it. Re-entered over and
// over, the room must not take one body from the pool each time.
TEST_F(RoomChangeTest, AKeptRoomReEnteredThreeThousandTimesTakesNoBodyFromThePool)
{
    MakeTwoRooms(true, {{100003, kPersistent}});
    ASSERT_TRUE(Rooms().ChangeRoom());
    gml::InstanceRecord* carried = nullptr;
    for (int32_t i = 0; i < Manager().GetInstanceCount(); ++i)
        carried = Manager().GetInstance(i)->id == 100003 ? Manager().GetInstance(i) : carried;
    ASSERT_NE(carried, nullptr);
    // An instance value, the kind the reader makes (assignment would store the id).
    static_cast<gml::GMLVar&>(*gml::view_yview.Index(1)).SetInstanceValue(carried->instance);
    // Three bodies, for 100001, 100002 and 100003: putting the instance value into the view array
    // took none of its own.
    const int32_t bodies = gml::g_instancePool->GetUsedCount();
    ASSERT_EQ(bodies, int32_t(LiveIds().size()));

    for (int visit = 1; visit <= 3000; ++visit) {
        Enter(kRoomB);
        Enter(kRoomA);
        // Empties the log in each round, so it does not grow over 3000 visits.
        TakeLog();
        // Stops at the first wrong count, so a lost body gives one message naming the visit and
        // not thousands of them.
        if (gml::g_instancePool->GetUsedCount() != bodies) {
            ADD_FAILURE() << "re-entry " << visit << " leaves " << gml::g_instancePool->GetUsedCount()
                          << " bodies taken, not " << bodies;
            break;
        }
    }
}

TEST_F(RoomChangeTest, ARequestMadeDuringTheChangeWaitsForTheNextFrame)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    // Room B's creation code asks for room A.
    Rooms().SetCreationCode(
        [](int32_t room) -> gml::GMLEventHandler {
            // Only room B has creation code; for any other room the lookup answers null, which
            // means there is nothing to run.
            if (room != kRoomB)
                return nullptr;
            // Captures nothing, so it reaches the room manager through s_rooms. It runs in the
            // middle of the change into room B, when the manager is not yet done with that room.
            return [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) { s_rooms->Rooms().GotoRoom(kRoomA); };
        },
        nullptr);

    Enter(kRoomB);

    // The change into room B finished without starting another one inside it and without wiping
    // the new request, which the next ChangeRoom then carries out.
    EXPECT_EQ(Rooms().GetPendingRoom(), kRoomA);
    EXPECT_TRUE(Rooms().IsRoomChangePending());
    ASSERT_TRUE(Rooms().ChangeRoom());
    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomA);
}

TEST_F(RoomChangeTest, AssigningTheRoomGlobalRequestsAChange)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());

    // There is no GotoRoom here: writing an index other than the current room's to the global is
    // enough to make a change pending.
    SetRoomGlobal(kRoomB);

    EXPECT_TRUE(Rooms().IsRoomChangePending());
    ASSERT_TRUE(Rooms().ChangeRoom());
    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomB);
}

TEST_F(RoomChangeTest, GotoRoomAcceptsOnlyRoomsOfTheTables)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().GotoRoom(kRoomB));

    EXPECT_FALSE(Rooms().GotoRoom(176));
    EXPECT_FALSE(Rooms().GotoRoom(7)) << "not in the tables";
    // As an unsigned number -1 is 4294967295, so it has to fail as an index that is too large.
    EXPECT_FALSE(Rooms().GotoRoom(uint32_t(-1)));
    EXPECT_EQ(Rooms().GetPendingRoom(), kRoomB) << "a refused request leaves the pending room";
    // The first record stands at position 0, which a lookup must not mistake for a room that was
    // not found.
    EXPECT_TRUE(Rooms().GotoRoom(kRoomA)) << "the room of the table's first record";
    EXPECT_EQ(Rooms().GetPendingRoom(), kRoomA);
}

// One row: the room order in the tables, the room entered beforehand, and the room that must be
// pending after GotoNextRoom.
struct NextRoomCase {
    const char* name;
    std::vector<int32_t> order;
    int32_t current; // -1: no room entered
    // -1 when no request may be made, which is what GetPendingRoom returns with nothing pending.
    int32_t expected;
};

// Google Test finds this function through the type of its argument and uses it in failure
// messages, which then show the row's name and not the raw bytes of the struct.
void PrintTo(const NextRoomCase& row, std::ostream* out) { *out << row.name; }

// WithParamInterface is used here because RoomWorldTest is already a test fixture; TestWithParam
// would bring in a second testing::Test base.
class GotoNextRoomTest : public RoomWorldTest, public testing::WithParamInterface<NextRoomCase> {};

TEST_P(GotoNextRoomTest, FollowsTheRoomOrder)
{
    const NextRoomCase& row = GetParam();
    MakeWorld({Object(kPlain)});
    // All three rooms have a record, but only those in row.order belong to the order. That is why
    // kUnlisted can be entered and still has no successor of its own.
    ReadRoomTables(Rooms({Room(kRoomA, false), Room(kRoomB, false), Room(kUnlisted, false)}, row.order));
    // The manager is given a first room even in the row that enters none. With current at -1 that
    // is room A, and the ChangeRoom below is skipped, so no room becomes current.
    MakeRooms(row.current < 0 ? kRoomA : row.current);
    if (row.current >= 0) {
        ASSERT_TRUE(Rooms().ChangeRoom());
    }

    Rooms().GotoNextRoom();

    EXPECT_EQ(Rooms().GetPendingRoom(), row.expected);
}

// In WrapsToTheFirst, room B is the last of {A, B}, so the next room is the first one, A. An
// unlisted current room leads there too, while an empty order or no current room leaves nothing
// pending.
INSTANTIATE_TEST_SUITE_P(Rooms, GotoNextRoomTest,
                         testing::Values(NextRoomCase{"Forward", {kRoomA, kRoomB}, kRoomA, kRoomB},
                                         NextRoomCase{"WrapsToTheFirst", {kRoomA, kRoomB}, kRoomB, kRoomA},
                                         NextRoomCase{"UnlistedLeadsToTheFirst", {kRoomA, kRoomB}, kUnlisted, kRoomA},
                                         NextRoomCase{"EmptyOrderDoesNothing", {}, kRoomA, -1},
                                         NextRoomCase{"NoCurrentRoomDoesNothing", {kRoomA, kRoomB}, -1, -1}),
                         [](const testing::TestParamInfo<NextRoomCase>& info) { return info.param.name; });

TEST_F(RoomChangeTest, ARoomTheTablesLackIsNotEnteredAndTheRequestIsDropped)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    TakeLog();

    // The global takes any number, unlike GotoRoom, which refuses 7 at once. ChangeRoom therefore
    // has to look the room up again itself.
    SetRoomGlobal(7);

    EXPECT_FALSE(Rooms().ChangeRoom());
    EXPECT_TRUE(Contains(log, "Room 7 is not in the room table"));
    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomA);
    // The change is refused while room A is still whole, so its instances live on.
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002}));
    EXPECT_FALSE(Rooms().IsRoomChangePending()) << "the room global names the current room again";
}

// With no room entered yet (tables missing or damaged), the room global asks for the first room every frame: a
// room that cannot be entered is tried and named once, until another room is asked for.
TEST_F(RoomChangeTest, AFirstRoomThatCannotBeEnteredIsNamedOnceNotEveryFrame)
{
    MakeTwoRooms();
    SetRoomGlobal(7);
    // Stands for three frames in which the game asks for a change and the global still names room
    // 7.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(Rooms().ChangeRoom());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Creating room 7"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Room 7 is not in the room table"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Room 7 cannot be entered: the request is dropped"), 1);
    EXPECT_EQ(Rooms().GetCurrentRoom(), nullptr);

    SetRoomGlobal(kRoomA);
    EXPECT_TRUE(Rooms().ChangeRoom()) << "another room is tried";
    // The log is not emptied in this test, so the counts are running totals: 1 after the three
    // frames above and 2 after this request.
    SetRoomGlobal(7);
    EXPECT_FALSE(Rooms().ChangeRoom());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Room 7 is not in the room table"), 2)
        << "a request from a room is a new one, named again";
}

TEST_F(RoomChangeTest, AStateSlotIsMadeWhenARoomFirstTakesItAndReusedOnceFreed)
{
    MakeTwoRooms(true);
    EXPECT_EQ(Rooms().GetMadeSlotCount(), 0) << "no slot before the first room";
    ASSERT_TRUE(Rooms().ChangeRoom());
    EXPECT_EQ(Rooms().GetMadeSlotCount(), 1);

    // Room A is kept in the first slot and room B takes a second one; going back to A frees the
    // second.
    Enter(kRoomB);
    Enter(kRoomA);
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 1) << "the room left frees its slot";
    *Manager().GetInstance(0)->instance->GetVariable(200) = 3.0;
    Enter(kRoomB);
    Enter(kRoomA);
    Enter(kRoomB);
    // Six room entries so far have needed two slots: one stays with room A throughout, and room B
    // takes the other again on each visit.
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 2);
    EXPECT_EQ(Rooms().GetMadeSlotCount(), 2) << "a freed slot is taken again before a new one is made";

    Enter(kRoomA);
    ASSERT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002}));
    EXPECT_EQ(Manager().GetInstance(0)->instance->GetVariable(200)->ToReal(), 3.0)
        << "a kept room stored into a reused slot comes back whole";
}

TEST_F(RoomChangeTest, AnEleventhLiveRoomIsRefusedAndItsChangeDropped)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    std::vector<LoadedRoom*> held;
    // Starts at 1 because the current room already has a slot: nine more rooms make ten. All nine
    // have the same index, and each call still takes a slot of its own.
    for (int32_t i = 1; i < RoomManager::kSlotCount; ++i)
        held.push_back(Rooms().CreateRoom(kUnlisted));
    ASSERT_EQ(std::count(held.begin(), held.end(), nullptr), 0);
    // -1 means that no slot is free.
    EXPECT_EQ(Rooms().FindFreeSlot(), -1);
    EXPECT_EQ(Rooms().GetMadeSlotCount(), RoomManager::kSlotCount);
    EXPECT_EQ(Rooms().CreateRoom(kUnlisted), nullptr);
    EXPECT_EQ(Rooms().GetMadeSlotCount(), RoomManager::kSlotCount) << "never more slots than ten";
    EXPECT_TRUE(Contains(log, "Room 9 cannot be made: all 10 room state slots are in use"));

    // GotoRoom checks only whether the room exists, so it accepts this request. The lack of a slot
    // shows up in ChangeRoom, which drops the request and leaves room A current.
    EXPECT_TRUE(Rooms().GotoRoom(kRoomB));
    EXPECT_FALSE(Rooms().ChangeRoom());
    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomA);
    EXPECT_EQ(Rooms().GetPendingRoom(), -1);
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002}));

    // These rooms were made directly and never entered, so no room change gives them back; the
    // test does. The used slots fall from ten to the current room's one.
    for (LoadedRoom* room : held)
        Rooms().ReleaseRoom(room);
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 1);
}

TEST_F(RoomChangeTest, PlacementsPastTheLimitAreRefusedWithAMessage)
{
    MakeWorld({Object(kPlain)});
    std::vector<std::pair<int32_t, int32_t>> placements;
    // The <= makes one placement too many: 1025 of them, with ids 100001 to 101025, against a
    // limit of 1024.
    for (int32_t i = 0; i <= LoadedRoom::kMaxPlacements; ++i)
        placements.emplace_back(100001 + i, kPlain);
    ReadRoomTables(Rooms({Room(kRoomA, false, placements)}, {kRoomA}));
    MakeRooms(kRoomA);

    ASSERT_TRUE(Rooms().ChangeRoom());

    // Too many placements do not stop the room from being entered; the ones past the limit are
    // left out.
    EXPECT_EQ(Manager().GetInstanceCount(), LoadedRoom::kMaxPlacements);
    EXPECT_TRUE(Contains(log, "Room 5 places 1025 instances: only the first 1024 are made"));
}

TEST_F(RoomChangeTest, ResetRoomsDropsEveryRoomsInstancesAndAsksForTheFirstRoom)
{
    MakeTwoRooms(true);
    ASSERT_TRUE(Rooms().ChangeRoom());
    Enter(kRoomB);
    ASSERT_NE(Rooms().GetKeptRoom(kRoomA), nullptr);
    TakeLog();

    Rooms().ResetRooms();

    // Only the kept room 5 is released. Room 6 loses its instances without any end event and stays
    // current until the next change.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"rumble 0 0 0", "Releasing room 5"}));
    EXPECT_TRUE(LiveIds().empty());
    EXPECT_EQ(Rooms().GetKeptRoom(kRoomA), nullptr);
    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomB) << "the next change leaves it";
    EXPECT_EQ(Rooms().GetPendingRoom(), kRoomA);
    ASSERT_TRUE(Rooms().ChangeRoom());
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002})) << "made afresh";
}

TEST_F(RoomChangeTest, InitializeStopsBeforeALayerOnceTheApplicationQuits)
{
    MakeTwoRooms();
    Rooms().Initialize();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"tiles AssetScripts/background.qvx", "background layer 0",
                                                   "background layer 1", "background layer 2", "background layer 3",
                                                   "background layer 4", "background layer 5", "background layer 6",
                                                   "background layer 7"}));
    // The quit comes after three background layers: 0, 1 and 2 are in the log, and the loop stops
    // before layer 3.
    services.quitAfter = 3;
    Rooms().Initialize();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"tiles AssetScripts/background.qvx", "background layer 0",
                                                   "background layer 1", "background layer 2"}));
}

TEST_F(RoomChangeTest, TileLayersAreDrawnOnlyWithACurrentRoom)
{
    MakeTwoRooms();
    // With no current room the call must end in the manager and reach nothing that logs. The same
    // call further down does get through, once room A is current.
    Rooms().DrawTileLayersInRange(10, -10);
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(Rooms().ChangeRoom());
    TakeLog();

    Rooms().DrawTileLayersInRange(10, -10);
    Rooms().DrawRoom();
    Rooms().ScrollBackgrounds();

    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"tiles 10..-10", "draw backgrounds", "scroll backgrounds"}));
    EXPECT_EQ(Rooms().GetTileLayerSurface(-3), -6);
    EXPECT_EQ(GetWorldHooks().currentRoomIndex(), kRoomA);
}

// Each view array is given its own value at index 1, and the numbers are then followed through the
// conversion to the internal 1024x576 surface. Port values are multiplied by 3 / 4, view values
// keep their size, and the camera is placed at the centre of the view.
TEST_F(RoomChangeTest, SetViewPlacesTheViewportAndCameraFromTheViewArrays)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    services.internalWidth = 1024;
    services.internalHeight = 576;
    gml::view_xview.Index(1) = 100;
    gml::view_yview.Index(1) = 50;
    gml::view_wview.Index(1) = 640;
    gml::view_hview.Index(1) = 360;
    gml::view_xport.Index(1) = 40;
    gml::view_yport.Index(1) = 0;
    gml::view_wport.Index(1) = 1200;
    gml::view_hport.Index(1) = 675;
    gml::view_angle.Index(1) = 450;

    Rooms().SetView(1);

    ASSERT_EQ(services.views.size(), 1u);
    const RoomServices::ViewSetup& view = services.views[0];
    // The ports are laid out for 1365.33 pixels across: scale 1365.33 / 1024 = 4 / 3.
    EXPECT_EQ(view.viewportX, 30);
    // 1200 * 3 / 4, just as the X above is 40 * 3 / 4.
    EXPECT_EQ(view.viewportWidth, 900);
    EXPECT_EQ(view.viewportHeight, 506) << "675 * 3 / 4 = 506.25";
    // The port counts from the top and the viewport from the bottom, so the result is 69.75 before
    // it is cut to 69. Subtracting the already truncated height of 506 would give 70.
    EXPECT_EQ(view.viewportY, 69) << "576 - 506.25 - 0, truncated";
    // Half of the view height of 360.
    EXPECT_EQ(view.halfHeight, 180.0);
    EXPECT_DOUBLE_EQ(view.aspect, 640.0 / 360.0);
    EXPECT_DOUBLE_EQ(view.angleRadians, 90.0 * 0.017453292519943295) << "450 degrees wrap to 90";
    // The left edge plus half the view width of 640, which is 420.
    EXPECT_EQ(view.positionX, 100.0 + 320.0);
    // The room's y grows downwards and the camera's upwards, so the centre is negated: -(50 + 180)
    // = -230.
    EXPECT_EQ(view.positionY, -180.0 - 50.0);
    EXPECT_EQ(Rooms().GetCurrentView(), 1);

    TakeLog();
    Rooms().EndProjectionOverride();
    EXPECT_TRUE(log.empty()) << "no override, nothing to end";
    Rooms().SetProjectionOverride();
    Rooms().EndProjectionOverride();
    // Setting the override logs nothing; ending it pops the viewport once and sets view 1 again,
    // which raises the number of recorded views from 1 to 2.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"pop viewport"}));
    EXPECT_EQ(services.views.size(), 2u) << "the current view is set again";
    EXPECT_FALSE(Rooms().HasProjectionOverride());
}

struct UnpausableCase {
    int32_t room;
    bool unpausable;
};

class UnpausableRoomTest : public testing::TestWithParam<UnpausableCase> {};

TEST_P(UnpausableRoomTest, ListsSixteenRooms) { EXPECT_EQ(IsUnpausableRoom(GetParam().room), GetParam().unpausable); }

// Three rooms on the list and four indexes off it: 2 right next to a listed room, and -1, the
// current room index while no room is entered, which must simply give false.
INSTANTIATE_TEST_SUITE_P(Rooms, UnpausableRoomTest,
                         testing::Values(UnpausableCase{1, true}, UnpausableCase{68, true}, UnpausableCase{171, true},
                                         UnpausableCase{0, false}, UnpausableCase{2, false},
                                         UnpausableCase{175, false}, UnpausableCase{-1, false}),
                         [](const testing::TestParamInfo<UnpausableCase>& info) {
                             // Google Test allows no minus sign in a test name, so -1 becomes
                             // "Room999".
                             return "Room" + std::to_string(info.param.room < 0 ? 999 : info.param.room);
                         });

// Rooms 12, 13 and the overlay room 68 with cluster names: 12 {A, B, C}, 68 {A, D}, 13 {B, E}.
class OverlayRoomTest : public RoomWorldTest {
protected:
    void SetUp() override
    {
        RoomWorldTest::SetUp();
        MakeWorld({Object(kPlain)});
        ReadRoomTables(Rooms({Room(12, false), Room(13, false), Room(68, false)}, {12, 68, 13}),
                       {{12, {"A", "B", "C"}}, {68, {"A", "D"}}, {13, {"B", "E"}}});
        MakeRooms(12);
        // Loads A, B and C, which the first ChangeRoom would not do. The tests start from exactly
        // these clusters.
        Rooms().LoadRoomClusters(-1, 12);
        ASSERT_TRUE(Rooms().ChangeRoom());
        TakeLog();
    }

    // Goes to a room and returns only the cluster lines of that change. It uses EXPECT and not
    // ASSERT because the ASSERT macros need a function that returns void.
    std::vector<std::string> Go(int32_t room)
    {
        EXPECT_TRUE(Rooms().GotoRoom(uint32_t(room)));
        EXPECT_TRUE(Rooms().ChangeRoom());
        return Only(TakeLog(), {"load ", "unload "});
    }
};

TEST_F(OverlayRoomTest, GoingBackToTheRoomLeftLoadsAndUnloadsNothing)
{
    // B and C are not unloaded although 68 does not name them: room 12 is remembered as the room
    // to return to.
    EXPECT_EQ(Go(68), (std::vector<std::string>{"load D"})) << "only what 68 adds; 12's clusters stay";
    EXPECT_EQ(Rooms().GetReturnRoom(), 12);
    EXPECT_EQ(Go(12), (std::vector<std::string>{}));
    // D stays loaded after the return, though room 12 does not name it.
    EXPECT_EQ(loadedClusters, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(OverlayRoomTest, LeavingForAnotherRoomUnloadsTheRoomLeftAndLoadsTheNewOne)
{
    Go(68);

    // 12 {A, B, C} without 68's {A, D} gives B and C; 13 {B, E} without {A, D} gives B and E; 68
    // {A, D} without {B, E} gives A and D. B is therefore unloaded and then loaded again.
    EXPECT_EQ(Go(13), (std::vector<std::string>{"unload B", "unload C", "load B", "load E", "unload A", "unload D"}))
        << "12's names that 68 lacks, then 13's names that 68 lacks, then 68's names that 13 lacks";
    // Room 13 is an ordinary destination, so no room is left to return to.
    EXPECT_EQ(Rooms().GetReturnRoom(), -1);
    EXPECT_EQ(loadedClusters, (std::vector<std::string>{"B", "E"}));
}

} // namespace
