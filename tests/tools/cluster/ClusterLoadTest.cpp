/*
 * Builds reflected test objects in memory, writes them to cluster bytes with ClusterWriter, loads
 * those bytes with loadCluster and compares the objects that come out with the ones that went in.
 * Scene supplies a ready set of linked objects and expectScene checks them after loading; other
 * tests list objects of their own, drift the stored class descriptions or patch bytes of a
 * finished file. A load that fails must leave nothing behind, which isEmpty tells. Loading needs
 * PUtilitySerialization initialised, so the fixture sees to that first, and the platform loader
 * factory is shared state that the test using it puts back.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterPlatformLoader.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

namespace {

class ClusterLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loader pairs stored classes with run-time classes by name, so a test class has to be
        // registered before its objects can be loaded. Both steps here are repeated for each test.
        registerClusterTestClasses();
        PUtilitySerialization().initialize();
    }
};

// The reader lives only for this call, and some tests pass a temporary vector that is gone once
// the statement ends. The checks that follow therefore rely on the cluster holding its own copy of
// the bytes it uses.
PResult load(const std::vector<uint8_t>& file, PCluster& cluster)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return loadCluster(reader, cluster);
}

// Looks at three things a load puts into a cluster: the instance lists, the shared data block and
// the classes of its namespace. All three have to be gone, so a load that fails late cannot pass
// by removing its lists alone.
bool isEmpty(PCluster& cluster)
{
    return cluster.getInstanceLists().first() == nullptr && !cluster.hasPreallocatedBlock() &&
           cluster.getNamespace().m_classes.first() == nullptr;
}

// Replaces one 32-bit word of a finished file in place. It goes through memcpy because offset need
// not suit the alignment of a word; the caller must keep offset + 4 within the file.
void setWord(std::vector<uint8_t>& file, uint32_t offset, uint32_t value, bool otherOrder = false)
{
    if (otherOrder)
        value = __builtin_bswap32(value);
    std::memcpy(&file[offset], &value, 4);
}

// Nodes linked to each other and to imports, a holder with a string, an array and a pointer array.
struct Scene {
    PClusterTestVirtual marker;
    PClusterTestNode nodes[4];
    PAssetReferenceImport imports[2];
    PClusterTestHolder holder;
    // The holder's m_nodes points at this array, and the nodes point at each other, so a Scene has
    // to stay where it was built: the links in a copy would still lead to the members of the first
    // one.
    PClusterTestNode* pointers[3];

    Scene()
    {
        marker.m_value = 5;
        for (int i = 0; i < 4; ++i)
            nodes[i].m_value = 100 + i;
        nodes[0].m_next = &nodes[1];
        nodes[2].m_next = &nodes[0];
        // Nodes 1 and 3 wait for the same import while imports[0] has no user, so expectScene can
        // check a chain of two places as well as an empty one.
        nodes[1].m_import = &imports[1];
        nodes[3].m_import = &imports[1];
        nodes[3].m_weights[2] = -8.5f;
        holder.m_name.set("holder");
        // adoptOwned hands the block over to the array, which is why it comes from allocateBlock
        // and not from a member like pointers.
        float* samples = PArray<float>::allocateBlock(3);
        samples[0] = 1.5f, samples[1] = -2.0f, samples[2] = 8.0f;
        holder.m_samples.adoptOwned(samples, 3);
        // The null in the middle shows that an empty slot keeps its place: the array still has
        // three elements, and the link to node 0 must stay at index 2.
        pointers[0] = &nodes[3], pointers[1] = nullptr, pointers[2] = &nodes[0];
        holder.m_nodes = pointers;
        holder.m_nodeCount = 3;
    }
    std::vector<uint8_t> write(const ClusterWriter::Options& options = {})
    {
        // A fresh writer for each call, so writing the scene again with other options does not
        // list its objects twice. The marker goes in first because the byte-order test overwrites
        // the start of the object data and expects to hit the marker's table pointer there.
        ClusterWriter writer;
        add(writer, marker);
        for (auto& n : nodes)
            add(writer, n);
        for (auto& im : imports)
            add(writer, im);
        add(writer, holder);
        return writer.write(options);
    }
};

// Checks the loaded scene: values, links between nodes, import chains, the string, the array and the pointer
// array. `drifted` when the sample values went through a swapped layout.
void expectScene(PCluster& cluster)
{
    // objectsOf keeps file order, so index i is the i-th object of that class the scene added. The
    // ASSERTs on the sizes guard the indexing further down; when one fails, only this function
    // returns and the calling test carries on.
    auto markers = objectsOf<PClusterTestVirtual>(cluster);
    ASSERT_EQ(markers.size(), 1u);
    // A virtual call, so it works only if the loader put a valid table pointer into the object.
    // The byte-order test fills the stored one with 0xEE first.
    EXPECT_EQ(markers[0]->kind(), 41) << "the table pointer comes from the class default";
    EXPECT_EQ(markers[0]->m_value, 5);
    auto nodes = objectsOf<PClusterTestNode>(cluster);
    auto imports = objectsOf<PAssetReferenceImport>(cluster);
    auto holders = objectsOf<PClusterTestHolder>(cluster);
    ASSERT_EQ(nodes.size(), 4u);
    ASSERT_EQ(imports.size(), 2u);
    ASSERT_EQ(holders.size(), 1u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nodes[i]->m_value, 100 + i);
    EXPECT_EQ(nodes[3]->m_weights[2], -8.5f);
    EXPECT_EQ(nodes[0]->m_next, nodes[1]);
    EXPECT_EQ(nodes[2]->m_next, nodes[0]);
    EXPECT_EQ(nodes[1]->m_next, nullptr);
    // Each place that waits for an import is chained to it separately: the last one first.
    void** chain = imports[1]->getPendingChain();
    EXPECT_EQ(chain, reinterpret_cast<void**>(&nodes[3]->m_import));
    EXPECT_EQ(*chain, reinterpret_cast<void*>(&nodes[1]->m_import));
    EXPECT_EQ(imports[0]->getPendingChain(), nullptr);
    PClusterTestHolder& h = *holders[0];
    EXPECT_STREQ(h.m_name.c_str(), "holder");
    // The loader placed the text and the samples, so neither member may regard the bytes as its
    // own and release them.
    EXPECT_FALSE(h.m_name.isOwned());
    ASSERT_EQ(h.m_samples.getCount(), 3u);
    EXPECT_EQ(h.m_samples[0], 1.5f);
    EXPECT_EQ(h.m_samples[2], 8.0f);
    EXPECT_FALSE(h.m_samples.isOwned());
    ASSERT_EQ(h.m_nodeCount, 3u);
    EXPECT_EQ(h.m_nodes[0], nodes[3]);
    EXPECT_EQ(h.m_nodes[1], nullptr);
    EXPECT_EQ(h.m_nodes[2], nodes[0]);
    for (PInstanceList* list : cluster.getInstanceLists())
        EXPECT_TRUE(list->m_loaded);
}

} // namespace

TEST_F(ClusterLoad, NativeFileLoadsInPlaceAndOtherByteOrderToTheSameObjects)
{
    Scene scene;
    for (bool otherOrder : {false, true}) {
        std::vector<uint8_t> file = scene.write({otherOrder});
        ASSERT_FALSE(file.empty());
        // The stored table pointer of the first object is garbage: loading must not keep it.
        const uint32_t nsSize = ClusterTool::readWord(file, 8, otherOrder);
        const uint32_t lists = ClusterTool::readWord(file, 16, otherOrder);
        // The object data starts after the 84-byte header, the namespace, whose size is the word
        // at 8, and one 36-byte header per list, whose count is the word at 16. The scene has four
        // lists, so that is 84 + 4 * 36 = 228 bytes plus the namespace. The marker was listed
        // first, so its table pointer lies right there.
        std::memset(&file[84 + nsSize + 36 * lists], 0xEE, sizeof(void*));
        PCluster cluster;
        ASSERT_EQ(load(file, cluster), PRESULT_OK) << otherOrder;
        EXPECT_TRUE(cluster.hasPreallocatedBlock()) << "same layout: one block for the whole data";
        expectScene(cluster);
    }
}

TEST_F(ClusterLoad, DriftedLayoutIsConvertedIntoListsOfTheirOwn)
{
    // The stored sample class has m_count and m_kept at each other's places; a list of samples then converts,
    // and the other lists leave the shared block for blocks of their own.
    Scene scene;
    PClusterTestSample samples[2];
    samples[0].m_count = 11, samples[0].m_kept = 22, samples[0].m_scale = 0.5f;
    samples[1].m_count = 33, samples[1].m_kept = 44;
    ClusterWriter writer;
    for (auto& s : samples)
        add(writer, s);
    for (auto& n : scene.nodes)
        add(writer, n);
    for (auto& im : scene.imports)
        add(writer, im);
    add(writer, scene.holder);
    const uint32_t countAt = memberOffset(&PClusterTestSample::m_count), keptAt = memberOffset(&PClusterTestSample::m_kept);
    ClusterWriter::Options options;
    // Each drift overwrites one field of the stored class description, here the offset of a
    // member, while the object bytes stay as written. For the first sample the bytes at countAt
    // hold 11 and are now described as m_kept; the 22 at keptAt is now described as m_count.
    options.m_drifts = {{"PClusterTestSample", "m_count", 2, keptAt}, {"PClusterTestSample", "m_kept", 2, countAt}};
    std::vector<uint8_t> file = writer.write(options);
    PCluster cluster;
    ASSERT_EQ(load(file, cluster), PRESULT_OK);
    EXPECT_FALSE(cluster.hasPreallocatedBlock());
    auto loaded = objectsOf<PClusterTestSample>(cluster);
    ASSERT_EQ(loaded.size(), 2u);
    // The two values trade places only if members are matched by name and read at their stored
    // offsets. A plain copy of the object would return 11 and 22 as they were set above. m_scale
    // did not drift and keeps its value.
    EXPECT_EQ(loaded[0]->m_count, 22);
    EXPECT_EQ(loaded[0]->m_kept, 11);
    EXPECT_EQ(loaded[0]->m_scale, 0.5f);
    EXPECT_EQ(loaded[1]->m_count, 44);
    auto nodes = objectsOf<PClusterTestNode>(cluster);
    auto holders = objectsOf<PClusterTestHolder>(cluster);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_STREQ(holders[0]->m_name.c_str(), "holder");
    // The holder's own class did not drift, yet its list no longer sits in a shared block. Its
    // array and its pointers must have been fixed up against the addresses the objects really got.
    EXPECT_EQ(holders[0]->m_samples[1], -2.0f);
    ASSERT_EQ(holders[0]->m_nodeCount, 3u);
    EXPECT_EQ(holders[0]->m_nodes[0], nodes[3]);
    EXPECT_EQ(nodes[2]->m_next, nodes[0]);
}

TEST_F(ClusterLoad, UnknownClassIsSkippedAndLaterListsLandWhereTheFileExpects)
{
    Scene scene;
    PClusterTestSample samples[3];
    ClusterWriter writer;
    for (auto& s : samples)
        add(writer, s);
    for (auto& n : scene.nodes)
        add(writer, n);
    for (auto& im : scene.imports)
        add(writer, im);
    ClusterWriter::Options options;
    // The last value gives the stored class another name, one that finds no run-time class. The
    // samples were listed first, so every later list lies behind the data that is skipped.
    options.m_drifts = {{"PClusterTestSample", "", 2, 0, "PClusterTestGone"}};
    PCluster cluster;
    ASSERT_EQ(load(writer.write(options), cluster), PRESULT_OK);
    EXPECT_TRUE(objectsOf<PClusterTestSample>(cluster).empty());
    auto nodes = objectsOf<PClusterTestNode>(cluster);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[3]->m_value, 103);
    EXPECT_EQ(nodes[0]->m_next, nodes[1]);
    // The first list left is the nodes' list, and it starts three samples into the block. Data
    // keeps its place from the file, so skipping a class must not shift what comes after it.
    PInstanceList* list = cluster.getInstanceLists().first();
    EXPECT_EQ(list->getStorage(), cluster.m_preallocatedBlocks->m_data + sizeof samples)
        << "the skipped list's bytes stay reserved";
}

TEST_F(ClusterLoad, ShorterStoredHeaderLendsItsOverReadBytesToTheNamespace)
{
    Scene scene;
    std::vector<uint8_t> full = scene.write();
    // An 80-byte stored header: the last field is missing, the 4 bytes read past it begin the namespace.
    std::vector<uint8_t> shorter(full.begin(), full.begin() + 80);
    shorter.insert(shorter.end(), full.begin() + 84, full.end());
    // The word at 4 is the stored size of the header. A reader that takes 84 bytes has by then
    // also consumed the first four bytes of the namespace and has to pass them on, or the
    // namespace would seem to start four bytes late.
    setWord(shorter, 4, 80);
    PCluster cluster;
    ASSERT_EQ(load(shorter, cluster), PRESULT_OK);
    expectScene(cluster);

    std::vector<uint8_t> tiny = shorter;
    setWord(tiny, 8, 2); // a namespace shorter than the bytes read past the header
    PCluster other;
    // Four namespace bytes were already read with the header, but the file now says that the
    // namespace has two, so the sizes contradict each other.
    EXPECT_EQ(load(tiny, other), PRESULT_CORRUPT_DATA);
    EXPECT_TRUE(isEmpty(other));
}

TEST_F(ClusterLoad, HeaderClassChildrenAndPointersIntoThem)
{
    // One header object followed by three nodes and two samples; pointers from the header, from a child and from
    // a plain node reach into the children.
    struct alignas(16) Storage {
        uint8_t bytes[512];
    } storage{};
    auto* header = ::new (storage.bytes) PClusterTestHeader();
    // node(i) and sample(i) find the children through these fields, so they must be set before the
    // first child is built in the storage.
    header->m_nodeCount = 3;
    header->m_nodeOffset = 32;
    header->m_sampleCount = 2;
    // The samples start directly behind the three nodes. The two ranges must not overlap, and both
    // have to fit into the 512 bytes of storage.
    header->m_sampleOffset = 32 + 3 * sizeof(PClusterTestNode);
    for (uint32_t i = 0; i < 3; ++i)
        (::new (header->node(i)) PClusterTestNode())->m_value = int32_t(10 + i);
    for (uint32_t i = 0; i < 2; ++i)
        (::new (header->sample(i)) PClusterTestSample())->m_kept = int32_t(70 + i);
    header->m_favourite = header->node(1);
    header->node(0)->m_next = header->node(2);
    PClusterTestNode outside;
    outside.m_next = header->node(1);
    header->node(2)->m_next = &outside;

    for (bool otherOrder : {false, true}) {
        // The children's counts and offsets are stored in the file's byte order like other values,
        // so the second round also covers finding the children when those fields come swapped.
        ClusterWriter writer;
        add(writer, outside);
        add(writer, *header);
        std::vector<uint8_t> file = writer.write({otherOrder});
        ASSERT_FALSE(file.empty()) << writer.getError();
        PCluster cluster;
        ASSERT_EQ(load(file, cluster), PRESULT_OK);
        auto headers = objectsOf<PClusterTestHeader>(cluster);
        auto nodes = objectsOf<PClusterTestNode>(cluster);
        ASSERT_EQ(headers.size(), 1u);
        // Only the outside node is in a list. The header's three nodes are part of the header
        // object and are reached through node(i), so they do not count here.
        ASSERT_EQ(nodes.size(), 1u);
        PClusterTestHeader& h = *headers[0];
        EXPECT_EQ(h.node(2)->m_value, 12);
        EXPECT_EQ(h.sample(1)->m_kept, 71);
        EXPECT_EQ(h.m_favourite, h.node(1));
        EXPECT_EQ(h.node(0)->m_next, h.node(2)) << "a child's member found through the children";
        EXPECT_EQ(h.node(2)->m_next, nodes[0]);
        // The target lies in the middle of the header object. Loading has to keep the place within
        // the object, not just which object is meant.
        EXPECT_EQ(nodes[0]->m_next, h.node(1));
    }
}

TEST_F(ClusterLoad, HeaderClassThatGrewFailsWithNothingLeft)
{
    struct alignas(16) Storage {
        uint8_t bytes[256];
    } storage{};
    auto* header = ::new (storage.bytes) PClusterTestHeader();
    header->m_nodeCount = 1;
    header->m_nodeOffset = 32;
    ::new (header->node(0)) PClusterTestNode();
    ClusterWriter writer;
    add(writer, *header);
    // The stored header class is smaller than the run-time one.
    const uint32_t stored = sizeof(PClusterTestHeader) - 8;
    ClusterWriter::Options options;
    // The stored class becomes eight bytes smaller than the one in the program. Its children sit
    // behind the header inside the same object, so a header that grew would need room they already
    // occupy, and the load is expected to fail with the cluster left empty.
    options.m_drifts = {{"PClusterTestHeader", "", 1, stored | 3u << 28}, {"PClusterTestHeader", "m_favourite", 5, 0}};
    options.m_drifts.push_back({"PClusterTestHeader", "m_favourite", 2, 0});
    PCluster cluster;
    EXPECT_EQ(load(writer.write(options), cluster), PRESULT_UNKNOWN_ERROR);
    EXPECT_TRUE(isEmpty(cluster));
}

// A header whose stored offset puts its children off their alignment (inside its stored object) is a corrupt file:
// the children would be used as objects at addresses they cannot have.
TEST_F(ClusterLoad, HeaderClassWithMisalignedChildrenFailsWithNothingLeft)
{
    struct alignas(16) Storage {
        uint8_t bytes[256];
    } storage{};
    auto* header = ::new (storage.bytes) PClusterTestHeader();
    header->m_nodeCount = 2;
    header->m_nodeOffset = 32;
    for (uint32_t i = 0; i < 2; ++i)
        ::new (header->node(i)) PClusterTestNode();
    ClusterWriter writer;
    add(writer, *header);
    std::vector<uint8_t> file = writer.write();
    ASSERT_FALSE(file.empty()) << writer.getError();
    // The stored count and offset: one node, four bytes further on (still inside the two nodes' bytes).
    const uint8_t stored[] = {2, 0, 0, 0, 32, 0, 0, 0};
    // Searches for the count 2 and the offset 32 as two neighbouring words, lowest byte first, so
    // the test need not know where in the file the header object starts.
    auto at = std::search(file.begin(), file.end(), std::begin(stored), std::end(stored));
    ASSERT_NE(at, file.end());
    // One node at 36 ends before two nodes at 32 would, so the children still fit the stored
    // object. Only the alignment is wrong: 36 is a multiple of 4, while a node holds pointers,
    // which need 8 on a 64-bit platform.
    at[0] = 1;
    at[4] = 36;
    PCluster cluster;
    EXPECT_EQ(load(file, cluster), PRESULT_CORRUPT_DATA);
    EXPECT_TRUE(isEmpty(cluster));
}

TEST_F(ClusterLoad, PointerIntoAnEmbeddedObjectAndFromInsideOne)
{
    PClusterTestOuter outers[2];
    PClusterTestNode node;
    outers[0].m_tag = 1, outers[1].m_tag = 2;
    // The target is a node embedded in the second outer object. It has no list entry of its own,
    // so the pointer must be restored as a place inside that object.
    outers[0].m_other = &outers[1].m_inner;
    outers[1].m_inner.m_next = &node;
    outers[1].m_inner.m_value = 55;
    ClusterWriter writer;
    add(writer, node);
    for (auto& o : outers)
        add(writer, o);
    PCluster cluster;
    ASSERT_EQ(load(writer.write(), cluster), PRESULT_OK);
    auto loaded = objectsOf<PClusterTestOuter>(cluster);
    auto nodes = objectsOf<PClusterTestNode>(cluster);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->m_other, &loaded[1]->m_inner);
    EXPECT_EQ(loaded[1]->m_inner.m_next, nodes[0]);
    EXPECT_EQ(loaded[1]->m_inner.m_value, 55);
    // This inner node was never linked, so a value here would mean that the fix-up for the second
    // outer object had been applied to the first.
    EXPECT_EQ(loaded[0]->m_inner.m_next, nullptr);
}

// An array fix-up that the array refuses (a text at an odd address) is a corrupt file, found after the lists
// were made: they go again.
TEST_F(ClusterLoad, RefusedArrayFixupIsCorruptAndLeavesNothing)
{
    PClusterTestHolder holder;
    holder.m_name.set("abcde");
    ClusterWriter writer;
    add(writer, holder);
    std::vector<uint8_t> file = writer.write();
    // The table's last record: the element count 6 and the offset 0, one varint each.
    ASSERT_EQ(file[file.size() - 2], 6);
    ASSERT_EQ(file[file.size() - 1], 0);
    // Five bytes from offset 1 end at 6, just as six bytes from offset 0 do, so the record still
    // fits the array data. The odd start is what remains for the array to refuse.
    file[file.size() - 2] = 5;
    file[file.size() - 1] = 1;
    PCluster cluster;
    EXPECT_EQ(load(file, cluster), PRESULT_CORRUPT_DATA);
    EXPECT_TRUE(isEmpty(cluster));
}

namespace {

// Records the stages of the platform loader; fails the one it is told to.
struct FakePlatform : PClusterPlatformLoader {
    // The state is static because the factory creates the loader and the test never holds the
    // instance. It outlives each load, so s_log and s_failAt are set anew for each case.
    static inline std::string s_log;
    static inline std::string s_failAt;
    static inline std::vector<uint8_t> s_read;
    PResult begin(PCluster&, const PClusterHeader& header) override
    {
        // Logs a value from the header to show that begin is given the file's own fields: the word
        // patched at offset 72 appears as begin(4).
        s_log += "begin(" + std::to_string(header.m_indexBufferSize) + ") ";
        return s_failAt == "begin" ? PRESULT_OUT_OF_MEMORY : PRESULT_OK;
    }
    PResult end(PStreamReader& reader, PCluster& cluster) override
    {
        // Counting nodes shows that the objects are already in the cluster when end runs, so a
        // load that fails in end has to remove them again.
        s_log += "end(" + std::to_string(objectsOf<PClusterTestNode>(cluster).size()) + ") ";
        s_read.assign(4, 0);
        // PRESULT_OK is zero, so any other result is returned as it is. The reader must stand
        // exactly at the platform data here, or the test would not get 1, 2, 3, 4 back.
        if (PResult r = reader.readExact(s_read.data(), 4))
            return r;
        return s_failAt == "end" ? PRESULT_INSUFFICIENT_INFORMATION : PRESULT_OK;
    }
    void cleanup() override { s_log += "cleanup"; }
};

} // namespace

TEST_F(ClusterLoad, PlatformStagesRunInOrderAndCleanupAlways)
{
    Scene scene;
    std::vector<uint8_t> file = scene.write();
    setWord(file, 72, 4); // four bytes of index data at the end
    for (uint8_t b : {1, 2, 3, 4})
        file.push_back(b);
    {
        PCluster cluster;
        EXPECT_EQ(load(file, cluster), PRESULT_NOT_INITIALIZED) << "device data and no platform loader";
        EXPECT_TRUE(isEmpty(cluster));
    }
    setClusterPlatformLoaderFactory([]() -> PClusterPlatformLoader* { return new FakePlatform; });
    // Each case expects cleanup exactly once and last. A failing begin skips end but not cleanup.
    struct Case {
        const char* failAt;
        PResult expected;
        const char* log;
    } cases[] = {
        {"", PRESULT_OK, "begin(4) end(4) cleanup"},
        {"begin", PRESULT_OUT_OF_MEMORY, "begin(4) cleanup"},
        {"end", PRESULT_INSUFFICIENT_INFORMATION, "begin(4) end(4) cleanup"},
    };
    for (const Case& c : cases) {
        FakePlatform::s_log.clear();
        FakePlatform::s_failAt = c.failAt;
        PCluster cluster;
        EXPECT_EQ(load(file, cluster), c.expected) << c.failAt;
        EXPECT_EQ(FakePlatform::s_log, c.log);
        EXPECT_EQ(isEmpty(cluster), c.expected != PRESULT_OK) << c.failAt;
        if (c.expected == PRESULT_OK) {
            expectScene(cluster);
            EXPECT_EQ(FakePlatform::s_read, (std::vector<uint8_t>{1, 2, 3, 4})) << "end reads the platform data";
        }
    }
    // The factory would otherwise stay set for later tests. The checks in the loop are EXPECTs,
    // and an ASSERT inside expectScene leaves only that function, so a failed check above does not
    // skip this line.
    setClusterPlatformLoaderFactory(nullptr);
}

TEST_F(ClusterLoad, RefusedBeforeReading)
{
    Scene scene;
    std::vector<uint8_t> file = scene.write();
    PCluster cluster;
    // The same cluster serves both attempts. initialize has to come back before the second one, or
    // the cut file would be refused for the first reason and its own result would not be tested.
    PUtilitySerialization().terminate();
    EXPECT_EQ(load(file, cluster), PRESULT_NOT_INITIALIZED);
    PUtilitySerialization().initialize();
    std::vector<uint8_t> cut(file.begin(), file.begin() + long(file.size() / 2));
    EXPECT_EQ(load(cut, cluster), PRESULT_UNKNOWN_ERROR);
    EXPECT_TRUE(isEmpty(cluster));
}

namespace {

// What one holder carries: its string, its values, its labels and the nodes its pointer array names.
struct HolderContents {
    const char* m_name;
    std::vector<float> m_samples;
    std::vector<const char*> m_labels;
    std::vector<uint32_t> m_nodes; // indices into the scene's nodes
};

void fill(PClusterTestHolder& h, const HolderContents& c, PClusterTestNode* nodes, PClusterTestNode** slots)
{
    if (c.m_name)
        h.m_name.set(c.m_name);
    // No values means a null block with count 0. The copy below then has an empty range and does
    // not touch the null pointer.
    float* samples = c.m_samples.empty() ? nullptr : PArray<float>::allocateBlock(uint32_t(c.m_samples.size()));
    std::copy(c.m_samples.begin(), c.m_samples.end(), samples);
    h.m_samples.adoptOwned(samples, uint32_t(c.m_samples.size()));
    const uint32_t n = uint32_t(c.m_labels.size());
    PString* labels = n ? PArray<PString>::allocateBlock(n) : nullptr;
    // The block is treated as raw memory: each string is constructed in place before set works on
    // it.
    for (uint32_t k = 0; k < n; ++k)
        ::new (&labels[k]) PString(), labels[k].set(c.m_labels[k]);
    h.m_labels.adoptOwned(labels, n);
    // m_nodes only points at slots, so the caller's array needs room for all the indices in
    // c.m_nodes and has to stay alive until the object is written.
    for (size_t k = 0; k < c.m_nodes.size(); ++k)
        slots[k] = &nodes[c.m_nodes[k]];
    h.m_nodes = c.m_nodes.empty() ? nullptr : slots;
    h.m_nodeCount = uint32_t(c.m_nodes.size());
}

void expectHolder(const PClusterTestHolder& h, const HolderContents& c, const std::vector<PClusterTestNode*>& nodes)
{
    // EXPECT_STREQ takes null as equal to null but not to an empty text, so a name that was never
    // set must come back as null.
    EXPECT_STREQ(h.m_name.c_str(), c.m_name);
    ASSERT_EQ(h.m_samples.getCount(), c.m_samples.size());
    for (uint32_t k = 0; k < h.m_samples.getCount(); ++k)
        EXPECT_EQ(h.m_samples[k], c.m_samples[k]) << k;
    ASSERT_EQ(h.m_labels.getCount(), c.m_labels.size());
    for (uint32_t k = 0; k < h.m_labels.getCount(); ++k)
        EXPECT_STREQ(h.m_labels[k].c_str(), c.m_labels[k]) << k;
    ASSERT_EQ(h.m_nodeCount, c.m_nodes.size());
    // The indices were chosen for the nodes in memory and also fit the loaded ones, because loaded
    // nodes keep the order in which they were listed.
    for (uint32_t k = 0; k < h.m_nodeCount; ++k)
        EXPECT_EQ(h.m_nodes[k], nodes[c.m_nodes[k]]) << k;
}

} // namespace

// Strings, engine arrays (of values and of strings) and pointer arrays inside embedded objects (a fixed array of
// them, whose first element is empty) and inside a header child reach their members by offset.
TEST_F(ClusterLoad, ArraysStringsAndPointerArraysInsideEmbeddedObjectsAndHeaderChildren)
{
    // The last entry names node 1 twice, so two elements of one array have to lead to the same
    // object.
    const HolderContents contents[] = {
        {nullptr, {}, {}, {}},
        {"second", {0.25f, -3.0f}, {"left", "right", "up"}, {2, 0}},
        {"child", {9.0f}, {"only"}, {1, 1, 2}},
    };
    PClusterTestNode nodes[3];
    PClusterTestNode* slots[3][3];
    PClusterTestHolderPair pair;
    pair.m_tag = 17;
    fill(pair.m_holders[0], contents[0], nodes, slots[0]);
    fill(pair.m_holders[1], contents[1], nodes, slots[1]);
    struct alignas(16) Storage {
        uint8_t bytes[256];
    } storage{};
    auto* header = ::new (storage.bytes) PClusterTestHeader();
    header->m_holderCount = 1;
    header->m_holderOffset = 48;
    fill(*::new (header->holder(0)) PClusterTestHolder(), contents[2], nodes, slots[2]);

    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        ClusterWriter writer;
        for (auto& n : nodes)
            add(writer, n);
        add(writer, pair);
        add(writer, *header);
        std::vector<uint8_t> file = writer.write({otherOrder});
        ASSERT_FALSE(file.empty()) << writer.getError();
        PCluster cluster;
        ASSERT_EQ(load(file, cluster), PRESULT_OK);
        auto loadedNodes = objectsOf<PClusterTestNode>(cluster);
        auto pairs = objectsOf<PClusterTestHolderPair>(cluster);
        auto headers = objectsOf<PClusterTestHeader>(cluster);
        ASSERT_EQ(loadedNodes.size(), 3u);
        ASSERT_EQ(pairs.size(), 1u);
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(pairs[0]->m_tag, 17);
        expectHolder(pairs[0]->m_holders[0], contents[0], loadedNodes);
        expectHolder(pairs[0]->m_holders[1], contents[1], loadedNodes);
        expectHolder(*headers[0]->holder(0), contents[2], loadedNodes);
    }
    // An object made by placement new is not destroyed on its own, and this child owns strings and
    // array blocks. It goes after the loop because the writer needs it in both rounds.
    header->holder(0)->~PClusterTestHolder();
}
