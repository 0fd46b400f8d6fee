/*
 * Checks how clusters are loaded by name into a fixed table of slots, found again and unloaded.
 * The tests write small cluster files into an archive, request them through the manager and
 * compare the returned pointers, slot numbers and cursor. The archive's read counter tells a
 * cached answer from a real load, and the message log shows what was reported. Fixture clusters
 * carry a number in their one node, which proves which file a cluster came from. Class
 * registration has to precede the first cluster written or loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/cluster/ClusterTestClasses.h"

namespace {

using Quelm::PCluster;

// A cluster file of one node that carries the value, so a test can tell which file a cluster came from.
std::string NodeCluster(int32_t value)
{
    PClusterTestNode node;
    node.m_value = value;
    ClusterTool::ClusterWriter writer;
    add(writer, node);
    const std::vector<uint8_t> bytes = writer.write();
    // Built from a range, so zero bytes inside the binary data are kept; a C string would stop at
    // the first one.
    return std::string(bytes.begin(), bytes.end());
}

// The value of the one node a loaded cluster holds; -1 for an empty cluster.
int32_t NodeValue(PCluster* cluster)
{
    // A null pointer gives -2, so a request that returned nothing cannot pass for an empty
    // cluster, which gives -1.
    if (!cluster)
        return -2;
    const std::vector<PClusterTestNode*> nodes = objectsOf<PClusterTestNode>(*cluster);
    // More than one node gives -1 as well.
    return nodes.size() == 1 ? nodes[0]->m_value : -1;
}

class ClusterManagerTest : public hosttest::DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        // Comes before the registrations below, which run once per process; pass types installed
        // after that run would not take effect.
        InstallHostPassTypes();
        // The rendering classes first: the registration list runs once per process, and the screen icon tests of
        // this program need them.
        prepareRenderingClasses();
        registerClusterTestClasses();
        Quelm::PSerialization::PUtilitySerialization().initialize();
    }

    // The archive with the fixture clusters "GL/<name>.quelm".
    void OpenClusters(const std::vector<std::pair<std::string, int32_t>>& clusters)
    {
        // Tests use the bare name, and the manager adds folder and extension itself: "a" is stored
        // here as "GL/a.quelm" and requested as "a".
        std::vector<ArchiveSource> entries;
        for (const auto& [name, value] : clusters)
            entries.push_back({"GL/" + name + ".quelm", NodeCluster(value)});
        OpenArchive(entries);
    }

    // Each test gets a new manager, so slot numbers start at 0 whatever ran before.
    ClusterManager manager;
};

TEST_F(ClusterManagerTest, SecondRequestGetsTheSameClusterWithoutReading)
{
    OpenClusters({{"Shaders/Sprite.cgfx", 11}});
    // The second argument decides about a miss: false only looks the name up, true loads the file.
    EXPECT_EQ(manager.GetCluster("Shaders/Sprite.cgfx", false), nullptr) << "without load nothing is read";
    EXPECT_EQ(archive.GetFileReads(), 0);

    PCluster* first = manager.GetCluster("Shaders/Sprite.cgfx", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NodeValue(first), 11);
    EXPECT_EQ(archive.GetFileReads(), 1);
    EXPECT_EQ(manager.GetCluster("Shaders/Sprite.cgfx", true), first);
    EXPECT_EQ(manager.GetCluster("Shaders/Sprite.cgfx", false), first);
    EXPECT_EQ(archive.GetFileReads(), 1) << "the second request does not read the archive";
    EXPECT_EQ(std::string(manager.GetSlot(0).name.c_str()), "Shaders/Sprite.cgfx") << "kept without folder";
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(ClusterManagerTest, NamesDifferingInCaseAreDifferentClusters)
{
    OpenClusters({{"AssetScripts/door.qvx", 1}, {"AssetScripts/Door.qvx", 2}});
    PCluster* lower = manager.GetCluster("AssetScripts/door.qvx", true);
    PCluster* upper = manager.GetCluster("AssetScripts/Door.qvx", true);
    ASSERT_NE(lower, upper);
    EXPECT_EQ(NodeValue(lower), 1);
    EXPECT_EQ(NodeValue(upper), 2);
    // A third spelling matches neither loaded name, so the lookup misses.
    EXPECT_EQ(manager.GetCluster("AssetScripts/DOOR.qvx", false), nullptr);
}

TEST_F(ClusterManagerTest, UnloadFreesTheSlotAndALaterLoadReadsAgain)
{
    OpenClusters({{"a", 1}, {"b", 2}});
    PCluster* a = manager.GetCluster("a", true);
    PCluster* b = manager.GetCluster("b", true);
    ASSERT_EQ(manager.FindSlot(a), 0);
    ASSERT_EQ(manager.FindSlot(b), 1);

    manager.UnloadCluster(a);
    EXPECT_EQ(messages.All(), "2 Unloading cluster a\n");
    EXPECT_EQ(manager.GetSlot(0).cluster, nullptr);
    EXPECT_EQ(manager.GetSlot(0).name.c_str(), nullptr) << "the slot's name is emptied";
    EXPECT_EQ(manager.GetCluster("a", false), nullptr);

    // Taken as a baseline, because the two loads above have already been counted.
    const int32_t reads = archive.GetFileReads();
    PCluster* again = manager.GetCluster("a", true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(NodeValue(again), 1);
    EXPECT_EQ(archive.GetFileReads(), reads + 1) << "read again from the archive";
    // The cursor stands on slot 1, which b holds, so the search moves on to slot 2. Slot 0 is free
    // but lies behind the cursor.
    EXPECT_EQ(manager.FindSlot(again), 2) << "the next free slot after the cursor, not the freed one";
    EXPECT_EQ(manager.GetCluster("b", false), b);
}

TEST_F(ClusterManagerTest, NullAndUnknownClustersUnloadSilently)
{
    OpenClusters({{"a", 1}});
    PCluster* a = manager.GetCluster("a", true);
    // This cluster lives on the test's stack and was never in the table, so the manager must
    // neither free it nor log anything.
    PCluster stranger;
    manager.UnloadCluster(nullptr);
    manager.UnloadCluster(&stranger);
    EXPECT_TRUE(messages.lines.empty());
    EXPECT_EQ(manager.GetCluster("a", false), a);
}

TEST_F(ClusterManagerTest, MissingOrDamagedFileGivesItsEmptyClusterInASlot)
{
    std::string damaged = NodeCluster(3);
    // Half the file keeps its beginning but loses the rest, so it is found in the archive and then
    // fails to load.
    damaged.resize(damaged.size() / 2);
    OpenArchive({{"GL/damaged.quelm", damaged}});
    for (const char* name : {"absent", "damaged"}) {
        SCOPED_TRACE(name);
        PCluster* cluster = manager.GetCluster(name, true);
        ASSERT_NE(cluster, nullptr) << "the cluster stays in its slot and is returned";
        EXPECT_EQ(NodeValue(cluster), -1) << "with nothing in it";
        // The empty cluster stays registered under its name, so the failed load is not repeated or
        // reported again on the next request.
        EXPECT_EQ(manager.GetCluster(name, true), cluster) << "and is not read again";
    }
    // "absent" took slot 0 although it had no file, so "damaged" sits in slot 1.
    EXPECT_EQ(manager.FindSlot(manager.GetCluster("damaged", false)), 1);
    // Each named once, in one line: the loader's own message says what was wrong, the last line in which file.
    ASSERT_FALSE(messages.lines.empty());
    EXPECT_EQ(messages.lines.front(), "3 Cannot find cluster file GL/absent.quelm (not in the archive)\n");
    // rfind with position 0 tests for a prefix, so the line may go on after "not loaded".
    EXPECT_EQ(messages.lines.back().rfind("3 Cluster file GL/damaged.quelm in " + Path("test.wad") +
                                              " is damaged: not loaded", 0),
              0u)
        << messages.All();
    // Counts the lines that mention "absent": two requests for it must leave exactly one.
    int32_t naming = 0;
    for (const std::string& line : messages.lines)
        naming += line.find("absent") != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1);
}

// Loads take the slots in order from the cursor: a freed slot behind the cursor is taken only once the search
// wraps past the last slot, and a full table refuses with a message instead of searching for ever.
TEST_F(ClusterManagerTest, SlotsFollowTheCursorWrapAndAFullTableRefuses)
{
    OpenClusters({{"x", 9}});
    std::vector<PCluster*> loaded;
    // LoadCluster does not look the name up first, so ten loads of "x" fill ten slots with
    // separate clusters. That is how one fixture file can fill the whole table.
    for (int32_t i = 0; i < 10; ++i)
        loaded.push_back(manager.LoadCluster("x"));
    for (int32_t i = 0; i < 10; ++i)
        ASSERT_EQ(manager.FindSlot(loaded[size_t(i)]), i);
    // The cursor rests on the slot taken last, not on the one after it.
    EXPECT_EQ(manager.GetCursor(), 9);

    manager.UnloadCluster(loaded[5]);
    // The search starts at 9, which is in use, and takes 10; the freed slot 5 lies behind it.
    EXPECT_EQ(manager.FindSlot(manager.LoadCluster("x")), 10) << "the first free slot at or after the cursor";
    for (int32_t i = 11; i < ClusterManager::kSlotCount; ++i)
        ASSERT_EQ(manager.FindSlot(manager.LoadCluster("x")), i);
    EXPECT_EQ(manager.GetCursor(), 1023);
    // Slot 5 is the only free one: the search passes 1023, goes on at 0 and finds slots 0 to 4 in
    // use.
    EXPECT_EQ(manager.FindSlot(manager.LoadCluster("x")), 5) << "wraps from 1023 to 0";
    EXPECT_EQ(manager.GetCursor(), 5);

    messages.lines.clear();
    const int32_t reads = archive.GetFileReads();
    EXPECT_EQ(manager.LoadCluster("y"), nullptr) << "every slot holds a cluster";
    EXPECT_EQ(messages.Errors(), "3 Failed to load cluster y: all 1024 cluster slots are in use\n");
    EXPECT_EQ(archive.GetFileReads(), reads) << "nothing is read";
    // A refused load leaves the cursor where it was.
    EXPECT_EQ(manager.GetCursor(), 5);
    EXPECT_EQ(manager.GetCluster("y", true), nullptr);
    EXPECT_EQ(manager.GetCluster("y", false), nullptr);

    PCluster* last = manager.GetSlot(1023).cluster;
    manager.UnloadCluster(last);
    // From cursor 5 the search runs up to 1023. The archive has no "y", but a missing file still
    // gets an empty cluster in a slot, so the slot number can be checked.
    EXPECT_EQ(manager.FindSlot(manager.GetCluster("y", true)), 1023) << "a freed slot is found again";
}

TEST_F(ClusterManagerTest, FailedAllocationLeavesTheNameAndLoadsOnTheNextRequest)
{
    OpenClusters({{"a", 1}});
    // The name's copy is the first allocation, the cluster the second.
    Quelm::PMemoryBase::injectFailure(1);
    EXPECT_EQ(manager.GetCluster("a", true), nullptr);
    // Switches the injected failure off again, so that later allocations succeed.
    Quelm::PMemoryBase::injectFailure(-1);
    EXPECT_EQ(messages.All(), "2 Failed to load cluster! (OOM?)");
    EXPECT_EQ(std::string(manager.GetSlot(0).name.c_str()), "a") << "named without a cluster";
    EXPECT_EQ(manager.GetCluster("a", false), nullptr) << "a miss";

    PCluster* a = manager.GetCluster("a", true);
    ASSERT_NE(a, nullptr) << "loaded when asked again";
    EXPECT_EQ(NodeValue(a), 1);
    // A slot counts as free by its null cluster, not by its name, so the half-filled slot 0 is
    // used again.
    EXPECT_EQ(manager.FindSlot(a), 0) << "the named slot counts as free";
    EXPECT_EQ(manager.GetCluster("a", false), a);
}

} // namespace
