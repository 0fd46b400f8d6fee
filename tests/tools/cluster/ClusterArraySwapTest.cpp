#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/io/PStreamMemory.h"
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
const Pairs kRing = {pair(0xA1B2, 5, 0xC0FFEE01u), pair(0x0001, -1, 0x80000000u)};
const std::vector<float> kWeights = {1.5f, -2.25f, 1.0e6f};

void fill(PClusterTestPairs& holder, uint32_t id, const Pairs& pairs, const Pairs& ring, const std::vector<float>& weights)
{
    holder.m_id = id;
    if (!pairs.empty()) {
        PClusterTestPair* block = PArray<PClusterTestPair>::allocateBlock(uint32_t(pairs.size()));
        std::memcpy(static_cast<void*>(block), pairs.data(), pairs.size() * sizeof(PClusterTestPair));
        holder.m_pairs.adoptOwned(block, uint32_t(pairs.size()));
    }
    holder.m_ring.setStorage(holder.m_ring.allocateCopy(uint32_t(ring.size()), ring.data()), uint32_t(ring.size()));
    if (!weights.empty()) {
        float* block = PArray<float>::allocateBlock(uint32_t(weights.size()));
        std::memcpy(block, weights.data(), weights.size() * sizeof(float));
        holder.m_weights.adoptOwned(block, uint32_t(weights.size()));
    }
}

void expectPairs(const PClusterTestPair* got, uint32_t count, const Pairs& want, const char* what)
{
    ASSERT_EQ(count, want.size()) << what;
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(got[i].m_tag, want[i].m_tag) << what << " " << i;
        EXPECT_EQ(got[i].m_bias, want[i].m_bias) << what << " " << i;
        EXPECT_EQ(got[i].m_amount, want[i].m_amount) << what << " " << i;
    }
}

void expectHolder(const PClusterTestPairs& holder, uint32_t id, const Pairs& pairs, const Pairs& ring,
                  const std::vector<float>& weights)
{
    SCOPED_TRACE("holder " + std::to_string(id));
    EXPECT_EQ(holder.m_id, id);
    expectPairs(holder.m_pairs.data(), holder.m_pairs.getCount(), pairs, "pairs");
    expectPairs(holder.m_ring.storage(), holder.m_ring.getCount(), ring, "ring");
    ASSERT_EQ(holder.m_weights.getCount(), weights.size());
    for (uint32_t i = 0; i < weights.size(); ++i)
        EXPECT_EQ(holder.m_weights[i], weights[i]) << "weight " << i;
}

PResult load(const std::vector<uint8_t>& file, PCluster& cluster)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return loadCluster(reader, cluster);
}

std::vector<PClusterTestPairs*> holdersOf(PCluster& cluster)
{
    std::vector<PClusterTestPairs*> out;
    for (PInstanceList* list : cluster.getInstanceLists())
        if (list->getClass() == getTypeDescriptor<PClusterTestPairs>())
            for (uint32_t i = 0; i < list->getCapacity(); ++i)
                out.push_back(objectFromReflected<PClusterTestPairs>(list->getObject(i)));
    return out;
}

std::vector<uint8_t> write(std::vector<PClusterTestPairs>& holders, bool otherOrder)
{
    ClusterWriter writer;
    for (PClusterTestPairs& h : holders)
        writer.addObject(*getTypeDescriptor<PClusterTestPairs>(), reflectedFromObject(&h));
    return writer.write({otherOrder});
}

PResult read(const std::vector<uint8_t>& file, PClusterFileContents& contents)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return readClusterFile(reader, contents);
}

const char* memberName(const PClusterFileContents& contents, uint32_t reference)
{
    return contents.m_namespace.string(contents.m_namespace.members()[reference].m_name);
}

// The file offset of the single list's array data.
size_t arrayDataAt(const PClusterFileContents& contents)
{
    return contents.m_header.m_size + contents.m_header.m_packedNamespaceSize + kInstanceListHeaderSize +
           contents.m_lists[0].m_objectsSize;
}

void setWord(std::vector<uint8_t>& file, size_t offset, uint32_t value)
{
    value = __builtin_bswap32(value); // the files changed here are all of the other byte order
    std::memcpy(&file[offset], &value, 4);
}

} // namespace

TEST_F(ClusterArraySwap, BothByteOrdersLoadTheSameElements)
{
    // Several elements in a block, one element kept in place by the small array, and empty arrays.
    std::vector<PClusterTestPairs> holders(3);
    fill(holders[0], 1, kPairs, kRing, kWeights);
    fill(holders[1], 2, {kRing[1]}, {kPairs[2]}, {});
    fill(holders[2], 3, {}, {}, {kWeights[2]});
    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        std::vector<uint8_t> file = write(holders, otherOrder);
        ASSERT_FALSE(file.empty());
        PCluster cluster;
        ASSERT_EQ(load(file, cluster), PRESULT_OK);
        auto loaded = holdersOf(cluster);
        ASSERT_EQ(loaded.size(), 3u);
        expectHolder(*loaded[0], 1, kPairs, kRing, kWeights);
        expectHolder(*loaded[1], 2, {kRing[1]}, {kPairs[2]}, {});
        expectHolder(*loaded[2], 3, {}, {}, {kWeights[2]});
    }
}

// A file of the other byte order holds each element's fields most significant byte first, as another machine
// writes them: the writer puts them so, and a file carrying them (laid in by hand here) loads to the values.
TEST_F(ClusterArraySwap, ElementsOfAClassTravelInTheOtherByteOrderAndLoadBack)
{
    std::vector<PClusterTestPairs> holders(1);
    fill(holders[0], 9, kPairs, kRing, {});
    std::vector<uint8_t> file = write(holders, true);
    ASSERT_FALSE(file.empty());
    PClusterFileContents contents;
    ASSERT_EQ(read(file, contents), PRESULT_OK);
    ASSERT_EQ(contents.m_lists.getCount(), 1u);
    const size_t data = arrayDataAt(contents);
    uint32_t named = 0;
    for (const PArrayFixup& f : contents.m_arrayFixups) {
        const std::string member = memberName(contents, f.m_member);
        const Pairs& want = member == "m_pairs" ? kPairs : kRing;
        ASSERT_EQ(f.m_count, want.size()) << member;
        std::vector<uint8_t> bigEndian;
        for (const PClusterTestPair& p : want)
            for (uint8_t b : {uint8_t(p.m_tag >> 8), uint8_t(p.m_tag), uint8_t(uint16_t(p.m_bias) >> 8),
                              uint8_t(p.m_bias), uint8_t(p.m_amount >> 24), uint8_t(p.m_amount >> 16),
                              uint8_t(p.m_amount >> 8), uint8_t(p.m_amount)})
                bigEndian.push_back(b);
        ASSERT_LE(data + f.m_offset + bigEndian.size(), file.size());
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + long(data + f.m_offset),
                                       file.begin() + long(data + f.m_offset + bigEndian.size())),
                  bigEndian)
            << member << " is written in the other byte order";
        std::memcpy(&file[data + f.m_offset], bigEndian.data(), bigEndian.size());
        ++named;
    }
    EXPECT_EQ(named, 2u);
    PCluster cluster;
    ASSERT_EQ(load(file, cluster), PRESULT_OK);
    auto loaded = holdersOf(cluster);
    ASSERT_EQ(loaded.size(), 1u);
    expectHolder(*loaded[0], 9, kPairs, kRing, {});
}

// Fix-ups that name array data another fix-up names too, or a pointer fix-up that alone gives an array its
// elements: every element is swapped once.
TEST_F(ClusterArraySwap, ArrayDataNamedTwiceOrThroughAPointerIsSwappedOnce)
{
    std::vector<PClusterTestPairs> holders(3);
    for (uint32_t i = 0; i < 3; ++i)
        fill(holders[i], i + 1, kPairs, {}, kWeights);
    std::vector<uint8_t> file = write(holders, true);
    ASSERT_FALSE(file.empty());
    PClusterFileContents contents;
    ASSERT_EQ(read(file, contents), PRESULT_OK);
    ASSERT_EQ(contents.m_lists.getCount(), 1u);
    ASSERT_EQ(contents.m_pointerFixups.getCount(), 0u);
    // The data of each object's arrays, by member name and object.
    auto find = [&](const char* member, uint32_t object) -> const PArrayFixup* {
        for (const PArrayFixup& f : contents.m_arrayFixups)
            if (f.m_object == object && std::string(memberName(contents, f.m_member)) == member)
                return &f;
        return nullptr;
    };
    const PArrayFixup* pairs0 = find("m_pairs", 0);
    const PArrayFixup* weights0 = find("m_weights", 0);
    const PArrayFixup* weights1 = find("m_weights", 1);
    ASSERT_TRUE(pairs0 && weights0 && weights1 && find("m_pairs", 1));
    std::vector<PArrayFixup> arrays;
    std::vector<PPointerFixup> pointers;
    for (const PArrayFixup& f : contents.m_arrayFixups) {
        const std::string member = memberName(contents, f.m_member);
        if (member == "m_pairs" && f.m_object == 1) {
            arrays.push_back({f.m_member, 1, f.m_count, pairs0->m_offset}); // two array fix-ups, one data
        } else if (member == "m_weights" && f.m_object == 1) {
            pointers.push_back({f.m_member, 1, 0, 0, weights1->m_offset, f.m_count, kNoUserFixup}); // only a pointer
        } else if (member == "m_weights" && f.m_object == 2) {
            pointers.push_back({f.m_member, 2, 0, 0, weights0->m_offset, f.m_count, kNoUserFixup}); // and an array's
        } else {
            arrays.push_back(f);
        }
    }
    // The fix-up tables end the file (no platform data): lay the new ones in their place.
    const PClusterHeader& h = contents.m_header;
    file.resize(file.size() - h.m_pointerFixupSize - h.m_arrayFixupSize);
    std::vector<uint8_t> pointerTable, arrayTable;
    ClusterTool::encodePointerFixups(pointerTable, pointers, 3);
    ClusterTool::encodeArrayFixups(arrayTable, arrays, 3);
    file.insert(file.end(), pointerTable.begin(), pointerTable.end());
    file.insert(file.end(), arrayTable.begin(), arrayTable.end());
    setWord(file, 20, uint32_t(arrayTable.size()));
    setWord(file, 24, uint32_t(arrays.size()));
    setWord(file, 28, uint32_t(pointerTable.size()));
    setWord(file, 32, uint32_t(pointers.size()));
    const size_t listHeader = h.m_size + h.m_packedNamespaceSize;
    setWord(file, listHeader + 24, uint32_t(arrays.size()));
    setWord(file, listHeader + 28, uint32_t(pointers.size()));

    PCluster cluster;
    ASSERT_EQ(load(file, cluster), PRESULT_OK);
    auto loaded = holdersOf(cluster);
    ASSERT_EQ(loaded.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        expectHolder(*loaded[i], i + 1, kPairs, {}, kWeights);
    EXPECT_EQ(loaded[1]->m_pairs.data(), loaded[0]->m_pairs.data());
    EXPECT_EQ(loaded[2]->m_weights.data(), loaded[0]->m_weights.data());
}
