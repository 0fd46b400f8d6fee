/*
 * Checks how the object manager moves instances in and out of rooms and what becomes of their
 * memory. Instances leaving a room are stored and later adopted again, or destroyed with the room;
 * others are created from a room's placements, written to a save stream and read back, or refused
 * when a pool is full. An instance is a record plus a body, held in separate pools, and it is
 * listed in the manager's step list, in its object's list and, while a destroy waits, in
 * g_pendingDestroys. The tests compare these places and the pool counts, since a change to one
 * must be matched in the others.
 */
#include <algorithm>

#include "tests/host/world/WorldTestSupport.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "host/shell/data/RoomInstance.h"

using namespace worldtest;

namespace {

class RoomInstancesTest : public WorldTest {
protected:
    static std::vector<int32_t> Ids(const ObjectManager& manager)
    {
        // The ids come out in step list order, so comparing them checks both membership and order.
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < manager.GetInstanceCount(); ++i)
            ids.push_back(manager.GetInstance(i)->id);
        return ids;
    }

    // The persistent flag decides whether leaving the room stores the instance or leaves it in the
    // step list.
    gml::InstanceRecord* InRoom(int32_t object, int32_t room, bool persistent = false)
    {
        gml::InstanceRecord* record = Create(object);
        record->SetRoom(room);
        gml::GMLVar flag(persistent ? 1 : 0);
        record->instance->SetBuiltin(gml::kSlot_persistent, flag);
        return record;
    }

    // Which records of the draw list the draw pass sees, through the tile ranges it draws (one per record).
    size_t DrawnRecords()
    {
        // The ranges pile up from pass to pass, so the old ones must go before counting.
        // RecordDrawing has to be called earlier in the test, or there is nothing to count.
        tileRanges.clear();
        Manager().Draw();
        return tileRanges.size();
    }
};

TEST_F(RoomInstancesTest, LeavingARoomStoresItsNonPersistentInstancesAndReEnteringAdoptsThem)
{
    MakeWorld({Object(1)});
    RecordDrawing();
    // Clearing the pointer is all the hook has to do here, as the test attaches no collision body
    // of its own.
    GetWorldHooks().releaseBody = [](gml::InstanceRecord* record) { record->collisionBody = nullptr; };
    gml::InstanceRecord* kept = InRoom(1, 5);
    gml::InstanceRecord* persistent = InRoom(1, 5, true);
    // The instance in room 6 sits between the two that are to be stored, so removal from the
    // middle of the list is covered as well.
    gml::InstanceRecord* elsewhere = InRoom(1, 6);
    gml::InstanceRecord* alsoKept = InRoom(1, 5);
    gml::GMLObject* object = gml::GetGMLObject(1);

    std::vector<gml::InstanceRecord*> stored;
    Manager().StoreRoomInstances(5, stored);

    EXPECT_EQ(stored, (std::vector<gml::InstanceRecord*>{kept, alsoKept}));
    EXPECT_EQ(Ids(Manager()), (std::vector<int32_t>{persistent->id, elsewhere->id})) << "the others keep their order";
    EXPECT_EQ(DrawnRecords(), 2u) << "the draw list is rebuilt from the step list";
    EXPECT_EQ(object->GetInstances().size(), 2u) << "stored instances leave their object's list";
    EXPECT_EQ(kept->instance->GetVariable(gml::kSlot_x)->ToReal(), 0.0) << "their bodies and variables stay";

    // Adopted instances go to the end of the step list in their stored order, behind those that
    // never left. The vector is emptied, so the caller no longer holds the records and cannot
    // adopt them twice.
    Manager().AdoptRoomInstances(stored);

    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(Ids(Manager()), (std::vector<int32_t>{persistent->id, elsewhere->id, kept->id, alsoKept->id}));
    EXPECT_EQ(DrawnRecords(), 4u);
    EXPECT_EQ(object->GetInstances().size(), 4u);
}

TEST_F(RoomInstancesTest, DestroyingARoomsInstancesFreesThemWithoutDestroyEvents)
{
    MakeWorld({Object(1)});
    RecordDrawing();
    // Without this handler the check for no calls at the end would prove nothing.
    Handle(1, gml::eGMLEvent_Destroy, 0);
    InRoom(1, 5);
    InRoom(1, 5, true);
    gml::InstanceRecord* elsewhere = InRoom(1, 6);
    // Taken after all three instances exist: the two in room 5 must give their records back to the
    // pool, the persistent one included.
    const int32_t recordsBefore = gml::g_instanceRecordPool->GetUsedCount();

    Manager().DestroyRoomInstances(5);

    EXPECT_EQ(Ids(Manager()), (std::vector<int32_t>{elsewhere->id})) << "persistent ones go too";
    EXPECT_EQ(DrawnRecords(), 1u);
    EXPECT_EQ(gml::g_instanceRecordPool->GetUsedCount(), recordsBefore - 2);
    EXPECT_EQ(gml::GetGMLObject(1)->GetInstances().size(), 1u);
    EXPECT_TRUE(CallsOf().empty()) << "no destroy event";
}

TEST_F(RoomInstancesTest, ADestroyedInstanceWaitingForTheFlushIsFreedOnceWithItsRoom)
{
    MakeWorld({Object(1)});
    gml::InstanceRecord* record = InRoom(1, 5);
    // These three steps leave the instance marked, out of its object's list and queued, but still
    // in the step list. Destroying the room therefore meets it in two places, and has to take it
    // out of the queue when it frees the body.
    record->RunDestroyEvent();
    record->instance->GetObject()->UnlinkInstance(record->instance);
    gml::g_pendingDestroys.push_back(record->instance);

    Manager().DestroyRoomInstances(5);

    EXPECT_TRUE(gml::g_pendingDestroys.empty()) << "the flush must not free the body a second time";
    EXPECT_EQ(Manager().GetInstanceCount(), 0);
}

TEST_F(RoomInstancesTest, ClearingPooledObjectsFreesTheirRecycledBodies)
{
    ObjectRecord pooled = Object(2);
    // A destroyed body of a pooled object is kept by the object for reuse instead of being given
    // back at the flush.
    pooled.pooled = 1;
    MakeWorld({Object(1), pooled});
    gml::InstanceRecord* record = Create(2);
    record->RunDestroyEvent();
    record->instance->GetObject()->UnlinkInstance(record->instance);
    gml::g_pendingDestroys.push_back(record->instance);
    Manager().Step(); // its flushes recycle the body
    auto* object = dynamic_cast<gml::GMLObjectPooled*>(gml::GetGMLObject(2));
    ASSERT_NE(object, nullptr);
    // One body must be waiting for reuse at this point, or the call below would have nothing to
    // clear.
    ASSERT_EQ(object->GetRecycledCount(), 1u);

    Manager().ClearPooledObjects();

    EXPECT_EQ(object->GetRecycledCount(), 0u);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "2 Clearing Pooled Object 2\n"), messages.end());
    // The body has gone back to the instance pool, not merely out of the object's list.
    EXPECT_EQ(gml::g_instancePool->GetUsedCount(), 0);
}

TEST_F(RoomInstancesTest, APlacedInstanceKeepsItsIdAndTakesItsPositionAndTheObjectsDepth)
{
    // The placement below sets no depth, so the 42 expected in the record can come only from the
    // object.
    MakeWorld({Object(1, 42)});
    RoomInstance placement;
    placement.id = 100345;
    placement.objectIndex = 1;
    placement.x = 16;
    placement.y = -8;

    gml::InstanceRecord* record = Manager().CreateRoomInstance(1, &placement);

    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, 100345);
    EXPECT_EQ(record->x, 16.0);
    EXPECT_EQ(record->y, -8.0);
    EXPECT_EQ(record->depth, 42);
    EXPECT_EQ(Manager().CreateRoomInstance(1, nullptr), nullptr);
    // The run-time counter still stands at kLastPlacedId, so the first instance created at run
    // time will get the id after it.
    EXPECT_EQ(Manager().GetLastId(), ObjectManager::kLastPlacedId) << "a placed id takes no run-time id";
}

// Lookups by id follow the step list through every change: stored, adopted, removed and destroyed records, and
// an id placed twice (the one later in the step list is found, then the other once it goes).
TEST_F(RoomInstancesTest, AnIdIsFoundExactlyWhileItsRecordIsListed)
{
    MakeWorld({Object(1)});
    GetWorldHooks().releaseBody = [](gml::InstanceRecord* record) { record->collisionBody = nullptr; };
    gml::InstanceRecord* kept = InRoom(1, 5);
    gml::InstanceRecord* other = InRoom(1, 6);
    const int32_t keptId = kept->id;
    EXPECT_EQ(Manager().FindInstance(keptId), kept);
    EXPECT_EQ(Manager().FindInstance(other->id), other);
    // Object 1 exists, but object numbers and instance ids are separate, and the lookup by id must
    // not mix them.
    EXPECT_EQ(Manager().FindInstance(1), nullptr) << "an object's number names no instance";

    std::vector<gml::InstanceRecord*> stored;
    Manager().StoreRoomInstances(5, stored);
    EXPECT_EQ(Manager().FindInstance(keptId), nullptr) << "a stored record is not in the room";
    Manager().AdoptRoomInstances(stored);
    EXPECT_EQ(Manager().FindInstance(keptId), kept);

    RoomInstance placement;
    placement.id = 100345;
    placement.objectIndex = 1;
    // Both placements carry the id 100345 and both are accepted; the second lands later in the
    // step list and hides the first.
    gml::InstanceRecord* first = Manager().CreateRoomInstance(1, &placement);
    gml::InstanceRecord* second = Manager().CreateRoomInstance(1, &placement);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // What instance_destroy does, then its flush: a destroyed record is found until the flush.
    auto destroy = [](gml::InstanceRecord* record) {
        record->RunDestroyEvent();
        record->instance->GetObject()->UnlinkInstance(record->instance);
        gml::g_pendingDestroys.push_back(record->instance);
    };
    EXPECT_EQ(Manager().FindInstance(100345), second);
    destroy(second);
    EXPECT_EQ(Manager().FindInstance(100345), second);
    gml::instance_destroy_flush();
    // Removing the second record must not drop the id altogether: the lookup has to fall back to
    // the first record, which is still listed.
    EXPECT_EQ(Manager().FindInstance(100345), first);
    destroy(first);
    gml::instance_destroy_flush();
    EXPECT_EQ(Manager().FindInstance(100345), nullptr);

    // Room 5 holds the adopted instance and room 6 the other, so one id must vanish and the other
    // must still resolve.
    Manager().DestroyRoomInstances(5);
    EXPECT_EQ(Manager().FindInstance(keptId), nullptr);
    EXPECT_EQ(Manager().FindInstance(other->id), other);
}

TEST_F(RoomInstancesTest, ARecordRoundTripsThroughItsSavedForm)
{
    MakeWorld({Object(1), Object(3, 0, 1)});
    gml::InstanceRecord* record = Create(3, 12.0, 34.0);
    record->SetRoom(7);
    // Distinct values in the two reserved fields show up a swap between them when the record is
    // read back.
    record->reserved2 = 21;
    record->reserved3 = 31;
    *record->instance->GetVariable(200) = 5.5;
    gml::GMLSaveWriter out;
    record->Serialise(out);

    // The cell comes from the record pool because it is given back there at the end. Construction
    // and Reset come before the read, so that fields the stream does not carry have defined
    // values, such as -1 in reserved1.
    void* cell = gml::g_instanceRecordPool->Allocate();
    auto* copy = new (cell) gml::InstanceRecord();
    copy->Reset();
    gml::GMLSaveReader in(out.GetBytes());
    ASSERT_TRUE(copy->Deserialise(in));

    EXPECT_EQ(copy->objectIndex, 3);
    EXPECT_EQ(copy->parentIndex, 1);
    EXPECT_EQ(copy->id, record->id);
    EXPECT_EQ(copy->roomIndex, 7);
    EXPECT_EQ(copy->reserved3, 31);
    EXPECT_EQ(copy->reserved2, 21);
    EXPECT_EQ(copy->reserved1, -1) << "the first reserved value does not travel";
    EXPECT_EQ(copy->x, 12.0);
    EXPECT_EQ(copy->y, 34.0);
    ASSERT_NE(copy->instance, nullptr);
    // The new body must point at the copy; a pointer to the record that was saved would tie two
    // instances to one record.
    EXPECT_EQ(copy->instance->GetRecord(), copy);
    EXPECT_EQ(copy->instance->GetVariable(200)->ToReal(), 5.5);
    EXPECT_EQ(copy->spriteEntry, nullptr) << "sprite entry, body and lists come with the adoption";

    // A copy in no list: the test gives it back itself.
    gml::GMLObjectInstance::Dispose(copy->instance);
    // The body is disposed of first, while the record it belongs to still exists. The cell goes
    // last, because this call still works on the record.
    copy->ReleaseReferences();
    gml::g_instanceRecordPool->Free(copy);
}

struct DamagedRecordCase {
    const char* name;
    // The header word changed: 0 the object index, 1 the instance id.
    int32_t word;
    // A value of 0 means the real id plus 1, which is not known until the test has created its
    // record.
    int32_t value;
};

class DamagedStoredRecordTest : public RoomInstancesTest, public testing::WithParamInterface<DamagedRecordCase> {};

// The writer takes the header from the record the instance belongs to: a header that names another object or id
// than the instance after it is damage (a load would keep a record that no later save writes back as read).
TEST_P(DamagedStoredRecordTest, FailsTheReadAndGivesTheBodyBack)
{
    MakeWorld({Object(1), Object(3)});
    gml::InstanceRecord* record = Create(1);
    gml::GMLSaveWriter out;
    record->Serialise(out);
    std::vector<uint8_t> bytes = out.GetBytes();
    const int32_t value = GetParam().value == 0 ? record->id + 1 : GetParam().value;
    // Overwrites one 32-bit header word, lowest byte first. Word 1 covers bytes 4 to 7, and the
    // value 9 is written as 9, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        bytes[size_t(GetParam().word * 4 + i)] = uint8_t(uint32_t(value) >> (8 * i));

    gml::InstanceRecord copy;
    copy.Reset();
    gml::GMLSaveReader in(bytes);
    EXPECT_FALSE(copy.Deserialise(in));
    // The reader is marked as failed too, so a caller that reads on from the same stream can see
    // the damage.
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(copy.instance, nullptr);
    // The one body still in use belongs to the record that was written; anything the failed read
    // took must be back in the pool.
    EXPECT_EQ(gml::g_instancePool->GetUsedCount(), 1) << "no body is left behind";
}

// Object 9 does not exist in this world. Object 3 does, but the saved instance belongs to object
// 1, so a check that the object exists would not be enough to catch it.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoredRecordTest,
                         testing::Values(DamagedRecordCase{"UnknownObject", 0, 9},
                                         DamagedRecordCase{"ObjectOtherThanTheInstances", 0, 3},
                                         DamagedRecordCase{"IdOtherThanTheInstances", 1, 0}), // 0: the id + 1
                         [](const testing::TestParamInfo<DamagedRecordCase>& info) { return info.param.name; });

struct ExhaustedCase {
    const char* name;
    // A function instead of a pointer, so that the global is read while the test runs and not when
    // the parameter table is built.
    gml::GMLPool* (*pool)();
    const char* message;
};

class ExhaustedPoolTest : public WorldTest, public testing::WithParamInterface<ExhaustedCase> {};

TEST_P(ExhaustedPoolTest, RefusesTheInstanceAndNamesThePool)
{
    MakeWorld({Object(1)});
    gml::GMLPool* pool = GetParam().pool();
    std::vector<void*> taken;
    // Takes cells until the pool returns null, and remembers them so that they can be given back.
    while (void* cell = pool->Allocate())
        taken.push_back(cell);

    gml::GMLObjectInstance* refused = gml::GetGMLObject(1)->CreateInstance(-1);

    EXPECT_EQ(refused, nullptr);
    // A refused instance must leave no trace in either list, whichever of its two parts could not
    // be had.
    EXPECT_EQ(Manager().GetInstanceCount(), 0);
    EXPECT_TRUE(gml::GetGMLObject(1)->GetInstances().empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find(GetParam().message), std::string::npos) << messages.back();
    // The cells go back before the count is checked. In the Bodies case they come from the very
    // pool being counted and would show up as used.
    for (void* cell : taken)
        pool->Free(cell);
    EXPECT_EQ(gml::g_instancePool->GetUsedCount(), 0) << "no body is kept for the refused instance";
    EXPECT_EQ(Manager().AddInstance(nullptr, -1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Exhausted, ExhaustedPoolTest,
    testing::Values(
        ExhaustedCase{"Records", [] { return gml::g_instanceRecordPool; }, "\"instance records\" exhausted"},
        ExhaustedCase{"Bodies", [] { return gml::g_instancePool; }, "\"instance bodies\" exhausted"}),
    [](const testing::TestParamInfo<ExhaustedCase>& info) { return std::string(info.param.name); });

} // namespace
