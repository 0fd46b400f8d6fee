/*
 * Round-trips engine arrays through cluster files and checks that the loaded elements equal the
 * written ones. A test fills holder objects in memory, ClusterWriter turns them into file bytes,
 * and loadSwapped builds a PCluster whose objects are compared with the source values. Tests that
 * need an unusual or damaged file first parse the good one with readSwapped, use the sizes and
 * fix-ups found there to locate bytes, patch them and only then load. That patching depends on the
 * file's order: header, packed namespace, list headers, list data, then the pointer and array
 * fix-up tables at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

// Engine arrays whose elements are objects of a class, in files of either byte order: the elements travel in the
// file's order and come back with their values, each element swapped exactly once.

namespace {

class ClusterArraySwap : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes before initialize(). The test framework runs SetUp before every test
        // of the fixture, so both calls must bear being repeated within one process.
        registerClusterPairTestClasses();
        PUtilitySerialization().initialize();
    }
};

using Pairs = std::vector<PClusterTestPair>;

PClusterTestPair pair(uint16_t tag, int16_t bias, uint32_t amount)
{
    PClusterTestPair p;
    p.m_tag = tag;
    p.m_bias = bias;
    p.m_amount = amount;
    return p;
}

// Each value's bytes differ, so a half-swapped or twice-swapped element never passes for the original.
const Pairs kPairs = {pair(0x1234, -2, 0x89ABCDEFu), pair(0x0102, 300, 0x01020304u), pair(0xFFEE, -300, 7)};
// Two elements are one more than the small array keeps in place, so a ring filled with these has
// its elements in the file's array data. Tests of the in-place form use a single element instead.
const Pairs kRing = {pair(0xA1B2, 5, 0xC0FFEE01u), pair(0x0001, -1, 0x80000000u)};
// All three values are exact in a float, so the loaded weights can be compared with plain
// equality.
const std::vector<float> kWeights = {1.5f, -2.25f, 1.0e6f};

// Fills one holder by two routes: the plain arrays get a separately allocated block, the small
// array gets storage it allocates itself. Empty pairs or weights leave the holder's array
// untouched, so no block of zero elements is made.
void fillSwapped(PClusterTestPairs& holder, uint32_t id, const Pairs& pairs, const Pairs& ring, const std::vector<float>& weights)
{
    holder.m_id = id;
    if (!pairs.empty()) {
        PClusterTestPair* block = PArray<PClusterTestPair>::allocateBlock(uint32_t(pairs.size()));
        // The elements are copied as raw bytes, so this works only while the element class holds
        // plain values. The block is handed to adoptOwned below and is not freed here.
        std::memcpy(static_cast<void*>(block), pairs.data(), pairs.size() * sizeof(PClusterTestPair));
        holder.m_pairs.adoptOwned(block, uint32_t(pairs.size()));
    }
    // Both calls must get the same count: allocateCopy makes the storage for that many elements
    // and setStorage records how many there are.
    holder.m_ring.setStorage(holder.m_ring.allocateCopy(uint32_t(ring.size()), ring.data()), uint32_t(ring.size()));
    if (!weights.empty()) {
        float* block = PArray<float>::allocateBlock(uint32_t(weights.size()));
        std::memcpy(block, weights.data(), weights.size() * sizeof(float));
        holder.m_weights.adoptOwned(block, uint32_t(weights.size()));
    }
}

void expectPairs(const PClusterTestPair* got, uint32_t count, const Pairs& want, const char* what)
{
    // A wrong count leaves this helper at once, which keeps the loop from reading past the shorter
    // side. Only the helper ends; the calling test goes on.
    ASSERT_EQ(count, want.size()) << what;
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(got[i].m_tag, want[i].m_tag) << what << " " << i;
        EXPECT_EQ(got[i].m_bias, want[i].m_bias) << what << " " << i;
        EXPECT_EQ(got[i].m_amount, want[i].m_amount) << what << " " << i;
    }
}

void expectSwappedHolder(const PClusterTestPairs& holder, uint32_t id, const Pairs& pairs, const Pairs& ring,
                  const std::vector<float>& weights)
{
    // Adds the holder's id to every failure message below, because the same checks run for several
    // holders.
    SCOPED_TRACE("holder " + std::to_string(id));
    EXPECT_EQ(holder.m_id, id);
    expectPairs(holder.m_pairs.data(), holder.m_pairs.getCount(), pairs, "pairs");
    expectPairs(holder.m_ring.storage(), holder.m_ring.getCount(), ring, "ring");
    // Stops before the loop if the counts differ, since the loop indexes the loaded array by the
    // expected size.
    ASSERT_EQ(holder.m_weights.getCount(), weights.size());
    for (uint32_t i = 0; i < weights.size(); ++i)
        EXPECT_EQ(holder.m_weights[i], weights[i]) << "weight " << i;
}

PResult loadSwapped(const std::vector<uint8_t>& file, PCluster& cluster)
{
    // The reader works on the caller's bytes and its size is 32 bits wide, so a test file has to
    // stay below 4 GiB.
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return loadCluster(reader, cluster);
}

std::vector<PClusterTestPairs*> holdersOf(PCluster& cluster)
{
    // Collects the holders in list order and slot order, which is why the tests can match
    // loaded[i] with the i-th holder they wrote. The pointers lead into the cluster's own objects
    // and are good only while the cluster lives.
    std::vector<PClusterTestPairs*> out;
    for (PInstanceList* list : cluster.getInstanceLists())
        if (list->getClass() == getTypeDescriptor<PClusterTestPairs>())
            for (uint32_t i = 0; i < list->getCapacity(); ++i)
                out.push_back(objectFromReflected<PClusterTestPairs>(list->getObject(i)));
    return out;
}

// Holders are added in vector order, so the object index in a fix-up equals the holder's index in
// the vector. The writer is given the holders' addresses, so the vector must not be resized before
// write() has run.
std::vector<uint8_t> write(std::vector<PClusterTestPairs>& holders, bool otherOrder)
{
    ClusterWriter writer;
    for (PClusterTestPairs& h : holders)
        writer.addObject(*getTypeDescriptor<PClusterTestPairs>(), reflectedFromObject(&h));
    return writer.write({otherOrder});
}

// Parses the same bytes as loadSwapped but yields the file's tables instead of live objects. The
// result describes the file as it was when read; bytes patched afterwards do not show up in it.
PResult readSwapped(const std::vector<uint8_t>& file, PClusterFileContents& contents)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return readClusterFile(reader, contents);
}

const char* swappedMemberName(const PClusterFileContents& contents, uint32_t reference)
{
    // A fix-up's member number indexes the namespace's member table directly, from zero, unlike a
    // list's class number, which counts from one. The returned text belongs to the contents.
    return contents.m_namespace.string(contents.m_namespace.members()[reference].m_name);
}

// The file offset of the single list's array data.
size_t arrayDataAt(const PClusterFileContents& contents)
{
    // Holds only for a file with exactly one list, since it steps over one list header and that
    // list's objects. A fix-up's m_offset counts from here, so offset 0 is the first byte of array
    // data.
    return contents.m_header.m_size + contents.m_header.m_packedNamespaceSize + kInstanceListHeaderSize +
           contents.m_lists[0].m_objectsSize;
}

void setSwappedWord(std::vector<uint8_t>& file, size_t offset, uint32_t value)
{
    // On a little-endian host the value 4 lies in memory as 04 00 00 00; after the swap the copy
    // puts 00 00 00 04 into the file.
    value = __builtin_bswap32(value); // the files changed here are all of the other byte order
    std::memcpy(&file[offset], &value, 4);
}

} // namespace

TEST_F(ClusterArraySwap, BothByteOrdersLoadTheSameElements)
{
    // Several elements in a block, one element kept in place by the small array, and empty arrays.
    std::vector<PClusterTestPairs> holders(3);
    // The same three holders are written once per byte order, so the first write must leave them
    // as they were for the second round to pass.
    fillSwapped(holders[0], 1, kPairs, kRing, kWeights);
    // One element in each array: the pair array still uses a block, while the ring's single
    // element stays inside the small array and so is swapped along with the object itself.
    fillSwapped(holders[1], 2, {kRing[1]}, {kPairs[2]}, {});
    fillSwapped(holders[2], 3, {}, {}, {kWeights[2]});
    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        std::vector<uint8_t> file = write(holders, otherOrder);
        ASSERT_FALSE(file.empty());
        PCluster cluster;
        ASSERT_EQ(loadSwapped(file, cluster), PRESULT_OK);
        auto loaded = holdersOf(cluster);
        ASSERT_EQ(loaded.size(), 3u);
        expectSwappedHolder(*loaded[0], 1, kPairs, kRing, kWeights);
        expectSwappedHolder(*loaded[1], 2, {kRing[1]}, {kPairs[2]}, {});
        expectSwappedHolder(*loaded[2], 3, {}, {}, {kWeights[2]});
    }
}

// A file of the other byte order holds each element's fields most significant byte first, as another machine
// writes them: the writer puts them so, and a file carrying them (laid in by hand here) loads to the values.
TEST_F(ClusterArraySwap, ElementsOfAClassTravelInTheOtherByteOrderAndLoadBack)
{
    std::vector<PClusterTestPairs> holders(1);
    fillSwapped(holders[0], 9, kPairs, kRing, {});
    std::vector<uint8_t> file = write(holders, true);
    ASSERT_FALSE(file.empty());
    PClusterFileContents contents;
    ASSERT_EQ(readSwapped(file, contents), PRESULT_OK);
    // arrayDataAt is right only for a single list, so this has to hold before it is called.
    ASSERT_EQ(contents.m_lists.getCount(), 1u);
    const size_t data = arrayDataAt(contents);
    uint32_t named = 0;
    for (const PArrayFixup& f : contents.m_arrayFixups) {
        const std::string member = swappedMemberName(contents, f.m_member);
        // Whatever is not m_pairs is taken for the ring. That is sound because the holder was
        // given no weights, and the count of two after the loop confirms it.
        const Pairs& want = member == "m_pairs" ? kPairs : kRing;
        ASSERT_EQ(f.m_count, want.size()) << member;
        std::vector<uint8_t> bigEndian;
        // Spells out the eight bytes of each element by shifts, independent of the host's order.
        // The first pair, 0x1234, -2, 0x89ABCDEF, becomes 12 34 FF FE 89 AB CD EF; the bias is
        // made unsigned before the shift so that its sign does not matter.
        for (const PClusterTestPair& p : want)
            for (uint8_t b : {uint8_t(p.m_tag >> 8), uint8_t(p.m_tag), uint8_t(uint16_t(p.m_bias) >> 8),
                              uint8_t(p.m_bias), uint8_t(p.m_amount >> 24), uint8_t(p.m_amount >> 16),
                              uint8_t(p.m_amount >> 8), uint8_t(p.m_amount)})
                bigEndian.push_back(b);
        // Must come before the range copy and the memcpy below, which would otherwise run past the
        // end of the file for a bad offset.
        ASSERT_LE(data + f.m_offset + bigEndian.size(), file.size());
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + long(data + f.m_offset),
                                       file.begin() + long(data + f.m_offset + bigEndian.size())),
                  bigEndian)
            << member << " is written in the other byte order";
        // The comparison above does not stop the test, so laying the bytes in by hand lets the
        // load be judged on its own even if the writer got them wrong.
        std::memcpy(&file[data + f.m_offset], bigEndian.data(), bigEndian.size());
        ++named;
    }
    EXPECT_EQ(named, 2u);
    PCluster cluster;
    ASSERT_EQ(loadSwapped(file, cluster), PRESULT_OK);
    auto loaded = holdersOf(cluster);
    ASSERT_EQ(loaded.size(), 1u);
    expectSwappedHolder(*loaded[0], 9, kPairs, kRing, {});
}

// Fix-ups that name array data another fix-up names too, or a pointer fix-up that alone gives an array its
// elements: every element is swapped once.
TEST_F(ClusterArraySwap, ArrayDataNamedTwiceOrThroughAPointerIsSwappedOnce)
{
    // All holders carry equal values, so a fix-up can be aimed at another holder's data without
    // changing what should load. A second swap would show: the stored bytes 12 34 read as 0x3412
    // on a little-endian host, one swap gives 0x1234, and another gives 0x3412 again.
    std::vector<PClusterTestPairs> holders(3);
    for (uint32_t i = 0; i < 3; ++i)
        fillSwapped(holders[i], i + 1, kPairs, {}, kWeights);
    std::vector<uint8_t> file = write(holders, true);
    ASSERT_FALSE(file.empty());
    PClusterFileContents contents;
    ASSERT_EQ(readSwapped(file, contents), PRESULT_OK);
    ASSERT_EQ(contents.m_lists.getCount(), 1u);
    // With no pointer fix-ups in the written file, the pointer table built below is the whole
    // table and nothing has to be merged into it.
    ASSERT_EQ(contents.m_pointerFixups.getCount(), 0u);
    // The data of each object's arrays, by member name and object.
    auto find = [&](const char* member, uint32_t object) -> const PArrayFixup* {
        for (const PArrayFixup& f : contents.m_arrayFixups)
            if (f.m_object == object && std::string(swappedMemberName(contents, f.m_member)) == member)
                return &f;
        return nullptr;
    };
    // These point into the contents' array fix-up table, which stays unchanged while the new
    // tables are built from them.
    const PArrayFixup* pairs0 = find("m_pairs", 0);
    const PArrayFixup* weights0 = find("m_weights", 0);
    const PArrayFixup* weights1 = find("m_weights", 1);
    ASSERT_TRUE(pairs0 && weights0 && weights1 && find("m_pairs", 1));
    // The six array fix-ups, pairs and weights of three objects, turn into four array fix-ups and
    // two pointer fix-ups.
    std::vector<PArrayFixup> arrays;
    std::vector<PPointerFixup> pointers;
    for (const PArrayFixup& f : contents.m_arrayFixups) {
        const std::string member = swappedMemberName(contents, f.m_member);
        if (member == "m_pairs" && f.m_object == 1) {
            // Object 1 now shares object 0's pairs, so two array fix-ups lead to the same bytes
            // and only one of them may swap them.
            arrays.push_back({f.m_member, 1, f.m_count, pairs0->m_offset}); // two array fix-ups, one data
        } else if (member == "m_weights" && f.m_object == 1) {
            // No array fix-up names these weights any more, so the pointer fix-up with its element
            // count is the only thing that tells the loader to swap them.
            pointers.push_back({f.m_member, 1, 0, 0, weights1->m_offset, f.m_count, kNoUserFixup}); // only a pointer
        } else if (member == "m_weights" && f.m_object == 2) {
            // Here object 0's array fix-up and this pointer fix-up name the same weights, so the
            // swap must not happen once for each kind.
            pointers.push_back({f.m_member, 2, 0, 0, weights0->m_offset, f.m_count, kNoUserFixup}); // and an array's
        } else {
            arrays.push_back(f);
        }
    }
    // The fix-up tables end the file (no platform data): lay the new ones in their place.
    const PClusterHeader& h = contents.m_header;
    // Cuts off both old tables using the sizes from the parsed header, which still describe the
    // file as written.
    file.resize(file.size() - h.m_pointerFixupSize - h.m_arrayFixupSize);
    std::vector<uint8_t> pointerTable, arrayTable;
    // The last argument is the number of objects in the list the fix-ups belong to. The pointer
    // table has to go into the file ahead of the array table.
    ClusterTool::encodePointerFixups(pointerTable, pointers, 3);
    ClusterTool::encodeArrayFixups(arrayTable, arrays, 3);
    file.insert(file.end(), pointerTable.begin(), pointerTable.end());
    file.insert(file.end(), arrayTable.begin(), arrayTable.end());
    // The header must agree with the new tables: these four words are the array table's byte size
    // and record count, then the pointer table's byte size and record count.
    setSwappedWord(file, 20, uint32_t(arrayTable.size()));
    setSwappedWord(file, 24, uint32_t(arrays.size()));
    setSwappedWord(file, 28, uint32_t(pointerTable.size()));
    setSwappedWord(file, 32, uint32_t(pointers.size()));
    // The only list header follows the file header and the packed namespace. It keeps its own
    // record counts, which have to match the totals because there is just one list.
    const size_t listHeader = h.m_size + h.m_packedNamespaceSize;
    setSwappedWord(file, listHeader + 24, uint32_t(arrays.size()));
    setSwappedWord(file, listHeader + 28, uint32_t(pointers.size()));

    PCluster cluster;
    ASSERT_EQ(loadSwapped(file, cluster), PRESULT_OK);
    auto loaded = holdersOf(cluster);
    ASSERT_EQ(loaded.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        expectSwappedHolder(*loaded[i], i + 1, kPairs, {}, kWeights);
    // Equal addresses prove that the redirected fix-ups were followed; equal values alone would
    // not, as every holder was written with the same ones.
    EXPECT_EQ(loaded[1]->m_pairs.data(), loaded[0]->m_pairs.data());
    EXPECT_EQ(loaded[2]->m_weights.data(), loaded[0]->m_weights.data());
}

// Elements that hold references (pointers, strings, arrays) travel as objects of their class's own list, in array
// order: the array points at the first of them with its count, and their references get ordinary fix-ups.

namespace {

class ClusterEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerClusterEntryTestClasses();
        PUtilitySerialization().initialize();
    }
};

// The parameter picks the byte order of the written file: true for the other order, false for the
// native one.
class ClusterListedElements : public ClusterEntries, public ::testing::WithParamInterface<bool> {};

// Describes an entry without addresses. Nodes are given by index because a loaded node lies
// elsewhere than the one written, so the same table can fill the scene and check the cluster.
struct EntryValues {
    int32_t m_weight;
    int m_node; // index into the scene's nodes, -1 for none
    const char* m_name;
    std::vector<float> m_values;
    std::vector<int> m_targets; // indices into the scene's nodes
};

// Two entries for the first holder and one for the second, so in the shared entry list the first
// holder owns places 0 and 1 and the second owns place 2.
const std::vector<EntryValues> kFirstEntries = {{5, 2, "first", {1.5f, 2.5f}, {0}}, {-1, -1, nullptr, {}, {}}};
const std::vector<EntryValues> kSecondEntries = {{9, 0, "third", {7.0f}, {1, 2}}};

// Only the node addresses are copied into the array, so the nodes must outlive it.
void setTargets(PSharray<PClusterTestNode*>& targets, PClusterTestNode* nodes, const std::vector<int>& which)
{
    std::vector<PClusterTestNode*> values;
    for (int n : which)
        values.push_back(&nodes[n]);
    targets.setStorage(targets.allocateCopy(uint32_t(values.size()), values.data()), uint32_t(values.size()));
}

void setLinks(PSharray<PClusterTestLink>& links, std::vector<PClusterTestNode*> nodes)
{
    std::vector<PClusterTestLink> values(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        values[i].m_node = nodes[i];
    links.setStorage(links.allocateCopy(uint32_t(values.size()), values.data()), uint32_t(values.size()));
}

// Two holders (one with a single link, a single tag and a single target, kept in place by their small arrays) and
// two small arrays of links listed as objects of their own (one link in place, two in a block). Entries hold
// targets too: one in place, none, two.
struct EntryScene {
    // Being declared first, the nodes are built before and destroyed after the arrays that point
    // at them. Those pointers lead into this very object, so the scene has to stay in place until
    // it has been written.
    PClusterTestNode m_nodes[3];
    PClusterTestEntries m_holders[2];
    PSharray<PClusterTestLink> m_ownLinks[2];

    EntryScene()
    {
        for (int i = 0; i < 3; ++i)
            m_nodes[i].m_value = 10 + i;
        setEntries(m_holders[0], kFirstEntries);
        setEntries(m_holders[1], kSecondEntries);
        m_holders[0].m_id = 1;
        m_holders[1].m_id = 2;
        setLinks(m_holders[0].m_links, {&m_nodes[1]});
        setLinks(m_holders[1].m_links, {&m_nodes[0], &m_nodes[2]});
        setTargets(m_holders[0].m_targets, m_nodes, {1});
        setTargets(m_holders[1].m_targets, m_nodes, {2, 0});
        // A constructor cannot use the ASSERT macros, because they return a void expression. That
        // is why the checks here are EXPECT and the filling of entries, which needs ASSERT, is a
        // separate void function.
        EXPECT_EQ(m_holders[0].m_tags.resize(1), PRESULT_OK);
        m_holders[0].m_tags[0].set("solo");
        EXPECT_EQ(m_holders[1].m_tags.resize(2), PRESULT_OK);
        m_holders[1].m_tags[0].set("a");
        m_holders[1].m_tags[1].set("b");
        setLinks(m_ownLinks[0], {&m_nodes[2]});
        setLinks(m_ownLinks[1], {&m_nodes[1], &m_nodes[0]});
    }
    void setEntries(PClusterTestEntries& holder, const std::vector<EntryValues>& values)
    {
        ASSERT_EQ(holder.m_entries.resize(uint32_t(values.size())), PRESULT_OK);
        for (uint32_t i = 0; i < values.size(); ++i) {
            PClusterTestEntry& e = holder.m_entries[i];
            e.m_weight = values[i].m_weight;
            e.m_node = values[i].m_node >= 0 ? &m_nodes[values[i].m_node] : nullptr;
            // A null name leaves the string unset rather than setting it to empty text;
            // expectEntries later tells the two apart.
            if (values[i].m_name)
                e.m_name.set(values[i].m_name);
            ASSERT_EQ(e.m_values.resize(uint32_t(values[i].m_values.size())), PRESULT_OK);
            std::copy(values[i].m_values.begin(), values[i].m_values.end(), e.m_values.data());
            setTargets(e.m_targets, m_nodes, values[i].m_targets);
        }
    }
    // Nodes go in first, then holders, then the separate small arrays, and tests rely on that
    // order: they take list 0 for the nodes and list 1 for the holders. An element list such as
    // the entries' is looked up by class name instead.
    std::vector<uint8_t> write(bool otherOrder)
    {
        ClusterWriter writer;
        for (auto& n : m_nodes)
            add(writer, n);
        for (auto& h : m_holders)
            add(writer, h);
        for (auto& l : m_ownLinks)
            add(writer, l);
        std::vector<uint8_t> file = writer.write({otherOrder});
        EXPECT_FALSE(file.empty()) << writer.getError();
        return file;
    }
};

void expectTargets(const PSharray<PClusterTestNode*>& got, const std::vector<int>& want,
                   const std::vector<PClusterTestNode*>& nodes)
{
    ASSERT_EQ(got.getCount(), want.size());
    // An array without targets also counts as owned here, unlike in expectLinks.
    EXPECT_EQ(got.isOwned(), want.size() < 2) << "one target lives in place, more in the pointer area";
    for (uint32_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], nodes[size_t(want[i])]) << "target " << i;
}

void expectEntries(const PArray<PClusterTestEntry>& got, const PClusterTestEntry* first,
                   const std::vector<EntryValues>& want, const std::vector<PClusterTestNode*>& nodes)
{
    ASSERT_EQ(got.getCount(), want.size());
    EXPECT_EQ(got.data(), first) << "the array points at the listed elements";
    EXPECT_FALSE(got.isOwned()) << "the cluster destroys the elements, not the array";
    for (uint32_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(got[i].m_weight, want[i].m_weight);
        EXPECT_EQ(got[i].m_node, want[i].m_node >= 0 ? nodes[size_t(want[i].m_node)] : nullptr);
        // Two null strings compare equal, but null and empty text do not, so an entry written
        // without a name must come back with a null c_str().
        EXPECT_STREQ(got[i].m_name.c_str(), want[i].m_name);
        ASSERT_EQ(got[i].m_values.getCount(), want[i].m_values.size());
        for (uint32_t k = 0; k < want[i].m_values.size(); ++k)
            EXPECT_EQ(got[i].m_values[k], want[i].m_values[k]);
        expectTargets(got[i].m_targets, want[i].m_targets, nodes);
    }
}

void expectLinks(const PSharray<PClusterTestLink>& got, const std::vector<PClusterTestNode*>& want, const char* what)
{
    ASSERT_EQ(got.getCount(), want.size()) << what;
    // For an empty list this would demand an array that is not owned, so callers check an empty
    // small array by its count alone.
    EXPECT_EQ(got.isOwned(), want.size() == 1) << what << ": one link lives in place, more in the listed objects";
    for (uint32_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].m_node, want[i]) << what << " " << i;
}

// The pointer fix-up of a member of object `object` in list `list` (the holders are list 1).
const PPointerFixup* fixupOf(const PClusterFileContents& contents, uint32_t list, const char* member, uint32_t object)
{
    // The pointer fix-ups form one flat table, grouped by list. Skipping the record counts of the
    // lists before this one reaches its first record; object numbers then count within the list.
    // The result points into the contents, or is null if nothing matches.
    const PPointerFixup* record = contents.m_pointerFixups.data();
    for (uint32_t l = 0; l < list; ++l)
        record += contents.m_lists[l].m_pointerFixupCount;
    for (uint32_t i = 0; i < contents.m_lists[list].m_pointerFixupCount; ++i, ++record)
        if (record->m_object == object && std::string(swappedMemberName(contents, record->m_member)) == member)
            return record;
    return nullptr;
}

int32_t swappedListOf(const PClusterFileContents& contents, const char* className)
{
    // A list's class number starts at one, so class 1 is entry 0 of the class table. The answer is
    // the list's index, or -1 when no list has that class.
    for (uint32_t l = 0; l < contents.m_lists.getCount(); ++l)
        if (std::string(contents.m_namespace.string(
                contents.m_namespace.classes()[contents.m_lists[l].m_classID - 1].m_name)) == className)
            return int32_t(l);
    return -1;
}

} // namespace

TEST_P(ClusterListedElements, ElementsHoldingReferencesLoadBackAsObjectsOfTheirList)
{
    EntryScene scene;
    std::vector<uint8_t> file = scene.write(GetParam());
    ASSERT_FALSE(file.empty());

    // The form: the three entries make one list; each holder's array names its first entry and its count.
    PClusterFileContents contents;
    ASSERT_EQ(readSwapped(file, contents), PRESULT_OK);
    const int32_t entryList = swappedListOf(contents, "PClusterTestEntry");
    ASSERT_GE(entryList, 0);
    EXPECT_EQ(contents.m_lists[uint32_t(entryList)].m_count, 3u);
    for (uint32_t holder : {0u, 1u}) {
        // For an array of listed elements the fix-up names the first element by list and object,
        // and m_element carries the count. Holder 0 has object 0 and count 2, which covers entries
        // 0 and 1; holder 1 therefore starts at object 2 with count 1.
        const PPointerFixup* f = fixupOf(contents, 1, "m_entries", holder);
        ASSERT_NE(f, nullptr) << holder;
        EXPECT_EQ(f->m_targetList, uint32_t(entryList));
        EXPECT_EQ(f->m_targetObject, holder == 0 ? 0u : 2u);
        EXPECT_EQ(f->m_element, holder == 0 ? 2u : 1u) << "the element count";
    }

    PCluster cluster;
    ASSERT_EQ(loadSwapped(file, cluster), PRESULT_OK);
    const auto nodes = objectsOf<PClusterTestNode>(cluster);
    const auto holders = objectsOf<PClusterTestEntries>(cluster);
    const auto entries = objectsOf<PClusterTestEntry>(cluster);
    const auto ownLinks = objectsOf<PSharray<PClusterTestLink>>(cluster);
    ASSERT_EQ(nodes.size(), 3u);
    ASSERT_EQ(holders.size(), 2u);
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_EQ(ownLinks.size(), 2u);
    EXPECT_EQ(holders[0]->m_id, 1u);
    // The address check inside needs the entry each holder's array begins with: place 0 for the
    // first holder and place 2 for the second, behind the first one's two entries.
    expectEntries(holders[0]->m_entries, entries[0], kFirstEntries, nodes);
    expectEntries(holders[1]->m_entries, entries[2], kSecondEntries, nodes);
    expectLinks(holders[0]->m_links, {nodes[1]}, "single link");
    expectLinks(holders[1]->m_links, {nodes[0], nodes[2]}, "two links");
    expectLinks(*ownLinks[0], {nodes[2]}, "listed single link");
    expectLinks(*ownLinks[1], {nodes[1], nodes[0]}, "listed two links");
    expectTargets(holders[0]->m_targets, {1}, nodes);
    expectTargets(holders[1]->m_targets, {2, 0}, nodes);
    ASSERT_EQ(holders[0]->m_tags.getCount(), 1u);
    EXPECT_STREQ(holders[0]->m_tags[0].c_str(), "solo") << "a single string is copied with its text";
    ASSERT_EQ(holders[1]->m_tags.getCount(), 2u);
    EXPECT_STREQ(holders[1]->m_tags[1].c_str(), "b");
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, ClusterListedElements, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherByteOrder" : "Native"; });

// A file whose array names more elements than its target list holds, or elements in a list of another class, is
// damaged: those places are no elements of the array.
TEST_F(ClusterEntries, ArrayElementsOutsideAListOfTheirClassFailTheLoad)
{
    EntryScene scene;
    const std::vector<uint8_t> file = scene.write(false);
    ASSERT_FALSE(file.empty());
    PClusterFileContents contents;
    ASSERT_EQ(readSwapped(file, contents), PRESULT_OK);
    const uint32_t entryList = uint32_t(swappedListOf(contents, "PClusterTestEntry"));
    const PPointerFixup* named = fixupOf(contents, 1, "m_entries", 0);
    ASSERT_NE(named, nullptr);
    // Kept as an index rather than a pointer, so the same record can be found in each fresh copy
    // of the table below.
    const uint32_t recordAt = uint32_t(named - contents.m_pointerFixups.data());
    struct Damage {
        const char* m_what;
        uint32_t m_targetList;
        uint32_t m_count;
        PResult m_result;
    };
    // The entry list holds three, so four elements starting at object 0 run past its end. Both
    // other cases would fit into the three nodes and fail because of the class; one element gives
    // a different result code from two.
    const Damage damages[] = {
        {"more elements than the list holds", entryList, 4, PRESULT_CORRUPT_DATA},
        {"two elements in the list of nodes", 0, 2, PRESULT_CORRUPT_DATA},
        {"one element in the list of nodes", 0, 1, PRESULT_NOT_FOUND},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.m_what);
        // Every case starts from the undamaged records and file, so the damages do not add up.
        std::vector<PPointerFixup> records(contents.m_pointerFixups.begin(), contents.m_pointerFixups.end());
        records[recordAt].m_targetList = damage.m_targetList;
        records[recordAt].m_element = damage.m_count;
        // The tables end the file (no platform data): the pointer table is encoded again, list by list.
        const PClusterHeader& h = contents.m_header;
        // Keeps everything in front of the two tables. The array table is put back unchanged
        // further down, after the new pointer table.
        std::vector<uint8_t> damaged(file.begin(), file.end() - long(h.m_pointerFixupSize + h.m_arrayFixupSize));
        std::vector<uint8_t> table;
        // Each list's records are encoded with that list's own object count and appended to the
        // same table, so first walks through the flat records list by list.
        size_t first = 0;
        for (const PInstanceListHeader& list : contents.m_lists) {
            ClusterTool::encodePointerFixups(
                table, std::vector<PPointerFixup>(records.begin() + long(first), records.begin() + long(first + list.m_pointerFixupCount)),
                list.m_count);
            first += list.m_pointerFixupCount;
        }
        damaged.insert(damaged.end(), table.begin(), table.end());
        damaged.insert(damaged.end(), file.end() - long(h.m_arrayFixupSize), file.end());
        // Changed records may encode to another length, so the header's pointer table size is
        // written anew. The number of records stays the same and needs no change. This file is in
        // native order, so the word goes in without a swap.
        const uint32_t size = uint32_t(table.size());
        std::memcpy(&damaged[28], &size, 4);
        PCluster cluster;
        EXPECT_EQ(loadSwapped(damaged, cluster), damage.m_result);
    }
}

// Elements of a class in array data, whatever bytes the file holds where no member lies (a virtual-table pointer
// here), take those bytes from the class.
TEST_F(ClusterEntries, ClassElementsInArrayDataTakeUndescribedBytesFromTheirClass)
{
    PClusterTestVirtuals holder;
    ASSERT_EQ(holder.m_kinds.resize(2), PRESULT_OK);
    holder.m_kinds[0].m_value = 5;
    holder.m_kinds[1].m_value = 6;
    ClusterWriter writer;
    add(writer, holder);
    std::vector<uint8_t> file = writer.write();
    ASSERT_FALSE(file.empty()) << writer.getError();
    PClusterFileContents contents;
    ASSERT_EQ(readSwapped(file, contents), PRESULT_OK);
    // One fix-up covers both elements; it also makes sure that m_arrayFixups[0] below is the array
    // meant.
    ASSERT_EQ(contents.m_arrayFixups.getCount(), 1u) << "plain elements are array data";
    const size_t elements = arrayDataAt(contents) + contents.m_arrayFixups[0].m_offset;
    // Overwrites the first pointer-sized bytes of each element, where the virtual-table pointer
    // lies, and leaves m_value alone. If the loader kept the file's bytes, the elements would
    // carry 0xA5 bytes as their table pointer.
    for (size_t e = 0; e < 2; ++e)
        std::memset(&file[elements + e * sizeof(PClusterTestVirtual)], 0xA5, sizeof(void*));
    PCluster cluster;
    ASSERT_EQ(loadSwapped(file, cluster), PRESULT_OK);
    const auto loaded = objectsOf<PClusterTestVirtuals>(cluster);
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(loaded[0]->m_kinds.getCount(), 2u);
    for (uint32_t e = 0; e < 2; ++e) {
        // Together the two checks show that the undescribed bytes were replaced while the
        // described member still came from the file.
        EXPECT_EQ(loaded[0]->m_kinds[e].kind(), 41) << e;
        EXPECT_EQ(loaded[0]->m_kinds[e].m_value, int32_t(5 + e)) << e;
    }
}

// Small arrays listed as objects of their own list keep nothing of their stored count and storage word but what a
// fix-up or their single element in place gives them: a damaged file cannot make their destructor free a stored
// address. (A fix-up that reaches the array replaces both words anyway.)
namespace {

// One way of overwriting the two words of a listed small array, with the count it must have after
// loading.
struct SmallArrayDamage {
    const char* m_name;
    uint32_t m_object; // 0: one link, 1: two links, 2: none (no fix-up reaches it)
    uint32_t m_count;  // the stored count word
    uint64_t m_word;   // the stored storage word
    uint32_t m_loadedCount;
};

class ClusterListedSmallArrays : public ClusterEntries, public ::testing::WithParamInterface<SmallArrayDamage> {};

} // namespace

TEST_P(ClusterListedSmallArrays, LoadWithWhatTheFixupsGiveThem)
{
    using Links = PSharray<PClusterTestLink>;
    EntryScene scene;
    // Added after the scene's two arrays, so it becomes object 2 of their list and is the one that
    // no fix-up reaches.
    Links none;
    ClusterWriter writer;
    for (auto& n : scene.m_nodes)
        add(writer, n);
    for (auto& l : scene.m_ownLinks)
        add(writer, l);
    add(writer, none);
    std::vector<uint8_t> file = writer.write();
    ASSERT_FALSE(file.empty()) << writer.getError();
    PClusterFileContents contents;
    ASSERT_EQ(readSwapped(file, contents), PRESULT_OK);
    const int32_t list = swappedListOf(contents, "PSharray<PClusterTestLink>");
    ASSERT_GE(list, 0);
    ASSERT_EQ(contents.m_lists[uint32_t(list)].m_count, 3u);
    // Finds the array's object in a file with several lists: past the header, the namespace and
    // all list headers, then past the data of every earlier list. A list's objects lie at the
    // start of its data, so object 2 is two array sizes further on.
    size_t at = contents.m_header.m_size + contents.m_header.m_packedNamespaceSize +
                contents.m_lists.getCount() * kInstanceListHeaderSize;
    for (int32_t l = 0; l < list; ++l)
        at += contents.m_lists[uint32_t(l)].m_size;
    at += GetParam().m_object * sizeof(Links);
    // Only the count and the storage word are replaced, in the host's byte order, which is the
    // order of this file.
    std::memcpy(&file[at + offsetof(Links, m_count)], &GetParam().m_count, 4);
    std::memcpy(&file[at + offsetof(Links, m_u)], &GetParam().m_word, sizeof(void*));

    {
        PCluster cluster;
        ASSERT_EQ(loadSwapped(file, cluster), PRESULT_OK);
        const auto nodes = objectsOf<PClusterTestNode>(cluster);
        const auto loaded = objectsOf<Links>(cluster);
        ASSERT_EQ(loaded.size(), 3u);
        // Indexed like the objects in the file: the scene's one link, its two links, then the
        // empty array.
        const std::vector<PClusterTestNode*> written[3] = {{nodes[2]}, {nodes[1], nodes[0]}, {}};
        for (uint32_t i = 0; i < 3; ++i) {
            // The other two arrays must load as written, which shows that the damage and its
            // handling stay within one object.
            if (i == GetParam().m_object)
                continue;
            if (written[i].empty())
                EXPECT_EQ(loaded[i]->getCount(), 0u) << "undamaged";
            else
                expectLinks(*loaded[i], written[i], "undamaged");
        }
        const Links& damaged = *loaded[GetParam().m_object];
        ASSERT_EQ(damaged.getCount(), GetParam().m_loadedCount);
        // Objects 0 and 1 have fix-ups, so they must hold their original links whatever the stored
        // words said. For object 2 a stored count of 5 has to load as 0, while a stored count of 1
        // is kept, with its single element's pointer cleared.
        if (GetParam().m_object < 2) {
            expectLinks(damaged, written[GetParam().m_object], "damaged");
        } else if (damaged.getCount() == 1) {
            EXPECT_EQ(damaged[0].m_node, nullptr) << "a pointer in the element kept in place is no address";
        }
    } // the cluster and its small arrays are destroyed
}

// Each case's m_name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    StoredWords, ClusterListedSmallArrays,
    ::testing::Values(SmallArrayDamage{"TwoLinksWithAnAddress", 1, 2, 0x00005EED0000BEE0ull, 2},
                      SmallArrayDamage{"TwoLinksWithTheCountOfMany", 1, 0x7FFFFFFF, 0x00005EED0000BEE0ull, 2},
                      SmallArrayDamage{"OneLinkWithAnAddressInPlace", 0, 1, 0x00005EED0000BEE0ull, 1},
                      SmallArrayDamage{"NoneWithACountAndAnAddress", 2, 5, 0x00005EED0000BEE0ull, 0},
                      SmallArrayDamage{"NoneWithAnAddress", 2, 0, 0x00005EED0000BEE0ull, 0},
                      SmallArrayDamage{"NoneWithOneElementInPlace", 2, 1, 0x00005EED0000BEE0ull, 1}),
    [](const auto& info) { return std::string(info.param.m_name); });
