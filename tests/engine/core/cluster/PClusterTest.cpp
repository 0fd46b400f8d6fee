/*
 * Tests how a cluster creates, finds, destroys and hands over objects kept in instance lists, one
 * list for each creation call. Small test classes with known default values and a destructor
 * counter show which objects were built and destroyed. The fixture records printed messages, so
 * refusals can be checked by their text. Further tests cover the preallocated block that lists may
 * lie in, the tracker that counts objects by class, and the free list that hands out fixed-size
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/cluster/PAssetReference.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/base/PTTYCallback.h"
#include "tests/engine/core/reflection/TestRegistrations.h"

using namespace Quelm;

namespace {

// Shared by all tests and set to zero in SetUp. Child cells count too, once each, because their
// destruction also runs the parent's destructor.
int g_cellsDestroyed = 0;

// One int32_t, so 4 bytes; the byte counts expected below rest on that.
struct PClusterTestCell : PBase {
    using PDescriptor = PClassDescriptorConcrete<PClusterTestCell>;
    static void registerMembers(PClassDescriptor& d) { addMember<&PClusterTestCell::m_value>(d, "m_value"); }
    ~PClusterTestCell() { ++g_cellsDestroyed; }
    int32_t m_value = 7;
};

struct PClusterTestChildCell : PClusterTestCell {
    using PDescriptor = PClassDescriptorConcrete<PClusterTestChildCell>;
    using PReflectedParent = PClusterTestCell;
    // Adds only its own member; m_value reaches the child through PReflectedParent.
    static void registerMembers(PClassDescriptor& d) { addMember<&PClusterTestChildCell::m_more>(d, "m_more"); }
    int32_t m_more = 9;
};

// Smaller than a pointer: destroyed slots must not be marked inside the objects.
struct PClusterTestTiny : PBase {
    using PDescriptor = PClassDescriptorConcrete<PClusterTestTiny>;
    static void registerMembers(PClassDescriptor& d) { addMember<&PClusterTestTiny::m_value>(d, "m_value"); }
    uint16_t m_value = 0x1234;
};

const PRegistrationStep kClusterTestRegistrations[] = {
    [] { registerClass<PClusterTestCell>("PClusterTestCell"); },
    [] { registerClass<PClusterTestChildCell>("PClusterTestChildCell"); },
    [] { registerClass<PClusterTestTiny>("PClusterTestTiny"); },
};

// Engine start-up gives the PBase descriptor its one-byte images; asset references need its default object.
void installBaseImages()
{
    PClassDescriptorBase::getInstance()->installImages();
}

struct ClusterRecorder : PTTYCallback {
    std::vector<std::pair<int32_t, std::string>> messages;
    void print(int32_t level, const char* text) override { messages.emplace_back(level, text); }
};

class Clusters : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerTestClasses(kClusterTestRegistrations);
        PAssetReference::initializeRegistry(); // 22 once another suite made it
        installBaseImages();
        // Building an image constructs and destroys objects; done before any test counts destructions.
        complete<PClusterTestCell>()->getDefaultBuffer();
        complete<PClusterTestChildCell>()->getDefaultBuffer();
    }
    void SetUp() override
    {
        // The recorder is part of the fixture, so TearDown has to put the previous callback back
        // before the fixture goes away.
        m_previous = setTTYCallback(&m_messages);
        g_cellsDestroyed = 0;
    }
    void TearDown() override { setTTYCallback(m_previous); }

    // Gives the descriptor of T with its members registered, which has to happen before objects
    // are made from it.
    template <typename T>
    static PClassDescriptor* complete()
    {
        PClassDescriptor* d = getTypeDescriptor<T>();
        d->ensureMembersRegistered();
        return d;
    }

    // Values of the live objects that an iterator over T finds, in walk order.
    template <typename T>
    static std::vector<int32_t> walk(const PCluster& cluster)
    {
        std::vector<int32_t> values;
        // The iterator visits objects of T and of classes derived from it and passes over
        // destroyed slots, so the result holds live objects alone.
        for (PClusterIterator<T> it(cluster); !it.isAtEnd(); ++it)
            values.push_back(int32_t(it.get()->m_value));
        return values;
    }

    // Copies the pointers, not the lists. An entry dangles once its list has been freed, which
    // happens when its last object goes and the list owns its storage.
    static std::vector<PInstanceList*> lists(const PCluster& cluster)
    {
        std::vector<PInstanceList*> out;
        for (PInstanceList* list : cluster.getInstanceLists())
            out.push_back(list);
        return out;
    }

    static PClusterTestCell* cell(PBase* object) { return static_cast<PClusterTestCell*>(object); }

    ClusterRecorder m_messages;
    PTTYCallback* m_previous = nullptr;
};

} // namespace

TEST_F(Clusters, CreatedObjectsStartFromTheDefaultObjectInOneListEach)
{
    PCluster cluster;
    PClassDescriptor* cellClass = complete<PClusterTestCell>();
    PBase* first = cluster.createObjects(3, cellClass, 0);
    ASSERT_NE(first, nullptr);
    // Makes a single object and returns it together with its class, in a list of its own.
    PTypedObject single = cluster.create(*complete<PClusterTestChildCell>());
    ASSERT_NE(single.m_object, nullptr);
    EXPECT_EQ(single.m_classDescriptor, getTypeDescriptor<PClusterTestChildCell>());
    EXPECT_EQ(static_cast<PClusterTestChildCell*>(single.m_object)->m_more, 9);

    std::vector<PInstanceList*> all = lists(cluster);
    ASSERT_EQ(all.size(), 2u) << "lists in creation order";
    EXPECT_EQ(all[0]->getClass(), cellClass);
    EXPECT_EQ(all[0]->getCapacity(), 3u);
    EXPECT_EQ(all[0]->getLiveCount(), 3u);
    // Slot 2 starts 2 * 4 = 8 bytes into the storage. Index 3 equals the capacity and gives null.
    EXPECT_EQ(all[0]->getObject(2), cellClass->reflectedFromStart(all[0]->getStorage() + 2 * sizeof(PClusterTestCell)));
    EXPECT_EQ(all[0]->getObject(3), nullptr);
    // Three cells and one child cell; the child's inherited m_value also starts as 7.
    EXPECT_EQ(walk<PClusterTestCell>(cluster), (std::vector<int32_t>{7, 7, 7, 7})) << "subclass objects included";
    EXPECT_EQ(walk<PClusterTestChildCell>(cluster), (std::vector<int32_t>{7}));
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(Clusters, RefusedCreationsPrintTheirMessagesAndGiveNull)
{
    PCluster cluster;
    PClassDescriptor* typed = complete<PTypedObject>();
    PTypedObject noConstructor = cluster.create(*typed);
    EXPECT_EQ(noConstructor.m_object, nullptr);
    // The class is reported even though no object was made, so callers have to test m_object.
    EXPECT_EQ(noConstructor.m_classDescriptor, typed);

    PClassDescriptor* abstractClass = complete<PCluster>();
    EXPECT_EQ(cluster.create(*abstractClass).m_object, nullptr);

    PClassDescriptor* cellClass = complete<PClusterTestCell>();
    // Two cells need 2 * 4 = 8 bytes, so 7 are refused with a message. Zero bytes or zero objects
    // give null without one, which is why five refusals leave three messages.
    EXPECT_EQ(cluster.allocateInstanceList(7, 2, cellClass, 0), nullptr);
    EXPECT_EQ(cluster.allocateInstanceList(0, 2, cellClass, 0), nullptr);
    EXPECT_EQ(cluster.createObjects(0, cellClass, 0), nullptr);

    std::vector<std::pair<int32_t, std::string>> expected = {
        {PTTY_WARNING, "Class 'PTypedObject' has no default constructor and cannot be allocated with PCluster::create()\n"},
        {PTTY_WARNING, "Class 'PCluster' is abstract and an instance list cannot be allocated\n"},
        {PTTY_WARNING, "Trying to allocate list of 2 'PClusterTestCell' instances in 7 bytes when 8 bytes are required\n"},
    };
    EXPECT_EQ(m_messages.messages, expected);
    EXPECT_TRUE(cluster.getInstanceLists().isEmpty());
}

TEST_F(Clusters, DestroyingObjectsReportsEachKindOfMisuse)
{
    PCluster cluster, other;
    PClassDescriptor* cellClass = complete<PClusterTestCell>();
    PBase* first = cluster.createObjects(3, cellClass, 0);
    PBase* foreign = other.createObjects(1, cellClass, 0);
    // The objects of one call lie side by side, so the second starts one cell size after the
    // first.
    PBase* second = cellClass->reflectedFromStart(cellClass->startFromReflected(first) + sizeof(PClusterTestCell));

    EXPECT_EQ(cluster.destroyObject(second), PRESULT_OK);
    EXPECT_EQ(g_cellsDestroyed, 1) << "the class's destructor runs";
    // A repeated destruction can be recognized only while the list exists; the first and third
    // object keep it alive here.
    EXPECT_EQ(cluster.destroyObject(second), PRESULT_ALREADY_EXISTS) << "second destruction";
    EXPECT_EQ(cluster.destroyObject(foreign), PRESULT_NOT_FOUND) << "object of another cluster";
    EXPECT_EQ(cluster.deleteObject(nullptr), PRESULT_NULL_POINTER);
    // One byte into a 4-byte cell: inside the list's storage, but not a multiple of the object
    // size from its start.
    PBase* inside = reinterpret_cast<PBase*>(reinterpret_cast<uint8_t*>(first) + 1);
    EXPECT_EQ(cluster.destroyObject(inside), PRESULT_INVALID_ARGUMENT) << "not at an object's start";
    EXPECT_EQ(walk<PClusterTestCell>(cluster), (std::vector<int32_t>{7, 7})) << "the hole is skipped";
    EXPECT_EQ(lists(cluster)[0]->getObject(1), nullptr);
}

TEST_F(Clusters, EmptiedListsAreFreedUnlessTheyLieInThePreallocatedBlock)
{
    PCluster cluster;
    PClassDescriptor* cellClass = complete<PClusterTestCell>();
    ASSERT_EQ(cluster.setPreallocatedMemory(64, 64, 1), PRESULT_OK);
    EXPECT_EQ(cluster.setPreallocatedMemory(64, 64, 1), PRESULT_ALREADY_SET);

    PBase* placed = cluster.createObjects(2, cellClass, 0);  // 8 bytes of the block
    // 8 + 60 = 68 is more than the 64 bytes of the block.
    PBase* heap = cluster.createObjects(15, cellClass, 0);  // 60 bytes do not fit any more: own storage
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(heap, nullptr);
    std::vector<PInstanceList*> all = lists(cluster);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FALSE(all[0]->m_ownsStorage);
    EXPECT_TRUE(all[1]->m_ownsStorage);

    // The capacity is read once before the inner loop. Destroying the last object of a list with
    // its own storage frees that list, so asking it again in the loop condition would read freed
    // memory.
    for (PInstanceList* list : all)
        for (uint32_t i = 0, n = list->getCapacity(); i < n; ++i)
            ASSERT_EQ(cluster.destroyObject(list->getObject(i)), PRESULT_OK);
    EXPECT_EQ(lists(cluster), std::vector<PInstanceList*>{all[0]}) << "only the block's list stays";
    EXPECT_TRUE(walk<PClusterTestCell>(cluster).empty()) << "an iterator over empty lists ends at once";
    // 2 + 15 objects: those in the block are destroyed as well, although their list stays.
    EXPECT_EQ(g_cellsDestroyed, 17);
}

TEST_F(Clusters, PreallocatedMemoryIsCheckedAndHandedOutByAlignment)
{
    struct Case {
        uint32_t total, usable;
        PResult expected;
    };
    // The total must not be zero and the usable part may not exceed it; equal values are accepted.
    for (Case c : {Case{0, 0, PRESULT_INVALID_ARGUMENT}, Case{8, 9, PRESULT_INVALID_ARGUMENT}, Case{8, 8, PRESULT_OK}}) {
        PCluster cluster;
        EXPECT_EQ(cluster.setPreallocatedMemory(c.total, c.usable, 0), c.expected) << c.total << "/" << c.usable;
    }
    PCluster cluster;
    EXPECT_EQ(cluster.allocatePreallocated(4, 4), nullptr) << "no block";
    ASSERT_EQ(cluster.setPreallocatedMemory(40, 32, 2), PRESULT_OK);
    auto* a = static_cast<uint8_t*>(cluster.allocatePreallocated(3, 1));
    auto* b = static_cast<uint8_t*>(cluster.allocatePreallocated(8, 8));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b, a + 8) << "used count 3 rounded up to 8";
    // The request ends at 33 and fails without moving the used count, so the next one for 16 bytes
    // still starts at 16 and fills the block exactly to 32.
    EXPECT_EQ(cluster.allocatePreallocated(17, 1), nullptr) << "16 + 17 passes the 32 usable bytes";
    EXPECT_EQ(cluster.allocatePreallocated(16, 1), a + 16);
}

TEST_F(Clusters, DeletingInstancesOfATypeKeepsItsSubclasses)
{
    PCluster cluster;
    cluster.createObjects(2, complete<PClusterTestCell>(), 0);
    cluster.createObjects(1, complete<PClusterTestChildCell>(), 0);
    cluster.createObjects(1, complete<PClusterTestCell>(), 0);
    // Compares the exact class: both cell lists go, with 2 + 1 objects, while the child list stays
    // although its class derives from the given one.
    cluster.deleteInstancesOfType(*getTypeDescriptor<PClusterTestCell>());
    std::vector<PInstanceList*> all = lists(cluster);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getClass(), getTypeDescriptor<PClusterTestChildCell>());
    EXPECT_EQ(g_cellsDestroyed, 3);
}

TEST_F(Clusters, AbsorbingTakesEveryListAndBlockAndRenamesTheOwnerOfAssetReferences)
{
    // The source is destroyed before the target, so a list or block still tied to it would be
    // missing in the target at the end.
    PCluster target, source;
    target.createObjects(1, complete<PClusterTestCell>(), 0);
    ASSERT_EQ(source.setPreallocatedMemory(256, 256, 1), PRESULT_OK);
    // Two child cells fit easily into the 256 bytes, so this list lies in the block. The block has
    // to move along with the list, or the storage would go with the source.
    source.createObjects(2, complete<PClusterTestChildCell>(), 0);
    PClassDescriptor* referenceClass = complete<PAssetReference>();
    PInstanceList* references = source.allocateInstanceListFor(2, referenceClass, 0);
    ASSERT_NE(references, nullptr);
    // The list's storage is raw, so each reference is constructed at its own slot before the
    // hand-over looks at it.
    for (uint32_t i = 0; i < 2; ++i)
        ASSERT_TRUE(referenceClass->constructInPlace(references->getStorage() + i * referenceClass->getSize()));

    target.absorb(source);
    EXPECT_TRUE(source.getInstanceLists().isEmpty());
    EXPECT_FALSE(source.hasPreallocatedBlock());
    EXPECT_TRUE(target.hasPreallocatedBlock());
    std::vector<PInstanceList*> all = lists(target);
    ASSERT_EQ(all.size(), 3u);
    for (PInstanceList* list : all)
        EXPECT_EQ(list->getCluster(), &target);
    // A reference stores its cluster itself, so moving the list is not enough; the pointer in each
    // object has to change too.
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<PAssetReference*>(references->getObject(i))->m_cluster, &target);
    // One cell of the target and two child cells of the source; the references are not cells and
    // are left out.
    EXPECT_EQ(walk<PClusterTestCell>(target).size(), 3u);
}

TEST_F(Clusters, SmallObjectsKeepTheirNeighboursIntactWhenDestroyed)
{
    PCluster cluster;
    PClassDescriptor* tinyClass = complete<PClusterTestTiny>();
    PBase* first = cluster.createObjects(5, tinyClass, 0);
    PInstanceList* list = lists(cluster)[0];
    // Objects are 2 bytes here. An 8-byte mark written into slot 0 would cover slots 0 to 3, and
    // one in slot 3 would spoil slot 4 and run past the 10 bytes of the list.
    for (uint32_t i : {0u, 1u, 3u})
        ASSERT_EQ(cluster.destroyObject(list->getObject(i)), PRESULT_OK);
    (void)first;
    std::vector<int32_t> seen;
    for (PClusterIterator<PClusterTestTiny> it(cluster); !it.isAtEnd(); ++it)
        seen.push_back(it.get()->m_value);
    EXPECT_EQ(seen, (std::vector<int32_t>{0x1234, 0x1234})) << "slots 2 and 4 untouched";
}

TEST_F(Clusters, TheTrackerCountsObjectsAndListsPerClassAndAncestor)
{
    PClassDescriptor* cellClass = complete<PClusterTestCell>();
    PClassDescriptor* childClass = complete<PClusterTestChildCell>();
    PClusterMemoryTracker tracker;
    // The table is sized before a cluster is attached, because counters are found in it by class
    // index.
    ASSERT_EQ(tracker.resizeTable(), PRESULT_OK);
    {
        PCluster cluster;
        cluster.createObjects(2, cellClass, 0);
        // Attached after the two cells were made, so the total of 5 below also proves that
        // attaching counts what the cluster already holds.
        ASSERT_EQ(tracker.attach(cluster), PRESULT_OK);
        PBase* child = cluster.createObjects(3, childClass, 0);
        EXPECT_EQ(tracker.getCounter(cellClass->m_classIndex)->m_objects, 5) << "subclass counted in its ancestor";
        // Lists are added up along the parent chain like objects: one of cells and one of child
        // cells.
        EXPECT_EQ(tracker.getCounter(cellClass->m_classIndex)->m_instanceLists, 2);
        EXPECT_EQ(tracker.getCounter(childClass->m_classIndex)->m_objects, 3);
        cluster.deleteInstancesOfType(*childClass);
        (void)child;
        EXPECT_EQ(tracker.getCounter(cellClass->m_classIndex)->m_objects, 2);
        EXPECT_EQ(tracker.getCounter(childClass->m_classIndex)->m_instanceLists, 0);
        PClusterMemoryTracker other;
        // A cluster has one tracker at a time; a second attach is refused and the first goes on
        // counting.
        EXPECT_EQ(other.attach(cluster), PRESULT_ALREADY_SET);
    }
    EXPECT_EQ(tracker.getCounter(cellClass->m_classIndex)->m_objects, 0) << "destroyed cluster uncounted";
    EXPECT_EQ(tracker.getCounter(cellClass->m_classIndex)->m_instanceLists, 0);

    PCluster survivor;
    ASSERT_EQ(tracker.attach(survivor), PRESULT_OK);
    {
        PClusterMemoryTracker shortLived;
        // Declared after its tracker and so destroyed before it, while the counters still exist.
        // The survivor is attached to another tracker and is not touched by this.
        PCluster watched;
        ASSERT_EQ(shortLived.attach(watched), PRESULT_OK);
        EXPECT_EQ(watched.getMemoryTracker(), &shortLived);
    }
    tracker.detach(survivor);
    EXPECT_EQ(survivor.getMemoryTracker(), nullptr);
}

// The records come from blocks of three here, and the first take adds a block by itself since the
// list starts empty. Returned records are handed out again before the list grows.
TEST(FreeList, RecordsComeFromBlocksAndMoveBetweenListsOfOneSize)
{
    PFreeList list(5, 3, 1, "Five");
    EXPECT_EQ(list.getRecordSize(), 8u) << "5 rounded up to 4, then to a pointer";
    EXPECT_FALSE(list.addBlock(0));
    auto* a = static_cast<uint8_t*>(list.take());
    auto* b = static_cast<uint8_t*>(list.take());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b, a + 8) << "records of a block come out in address order";
    list.push(a);
    // The record pushed last comes out first, ahead of the unused third one of the block.
    EXPECT_EQ(list.take(), a);

    PFreeList same(8, 2, 8, "Eight"), other(16, 2, 8, "Sixteen");
    // Records of 16 bytes cannot serve a list of 8-byte records, so only equal record sizes may be
    // joined.
    EXPECT_EQ(list.absorb(other), PRESULT_INVALID_ARGUMENT);
    ASSERT_TRUE(same.addBlock(2));
    EXPECT_EQ(list.absorb(same), PRESULT_OK);
    EXPECT_TRUE(same.isEmpty());
    EXPECT_EQ(list.addRecords(nullptr, 1), PRESULT_NULL_POINTER);
    // With a count of zero the pointer is not needed, so null is accepted.
    EXPECT_EQ(list.addRecords(nullptr, 0), PRESULT_OK);
    int taken = 0;
    // Fewer than ten records are free at this point, so the loop gets through only if take adds
    // blocks. The limit of ten is needed because a list that grows on demand would keep the loop
    // going.
    for (; taken < 10 && list.take(); ++taken) {
    }
    EXPECT_EQ(taken, 10) << "grows by blocks of three when empty";
}
