/*
 * Round-trips one header object with two nodes, three floats and three shorts behind it through
 * ClusterWriter and loadCluster, in the host's byte order and in the swapped one. SetUp builds the
 * source object, write() turns it into file bytes and load() reads them into a cluster. The first
 * test compares the loaded copy with the source. The second finds child records in the written
 * bytes with childRecord(), patches single words with setWord() and checks the values or the error
 * code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

// Header objects whose children are basic values besides objects: the values travel as child records of their
// basic type, up to the last of them, and come back in either byte order.

namespace {

const float kFloats[] = {1.5f, -2.25f, 1.0e6f};
const int16_t kShorts[] = {-2, 0x1234, 7}; // an odd count: the object ends off a word boundary

// The parameter is true when the file is written in the byte order opposite to the host's.
class ClusterHeaderValues : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        registerClusterTestClasses();
        PUtilitySerialization().initialize();
        // Header and children are built in the same m_storage bytes, so larger counts may need
        // more than its 256.
        m_header = ::new (m_storage.bytes) PClusterTestValueHeader();
        m_header->m_nodeCount = 2;
        m_header->m_floatCount = 3;
        m_header->m_shortCount = 3;
        m_header->m_skippedCount = 2;
        for (uint32_t i = 0; i < 2; ++i)
            (::new (m_header->node(i)) PClusterTestNode())->m_value = int32_t(40 + i);
        m_header->node(0)->m_next = m_header->node(1);
        std::memcpy(m_header->floats(), kFloats, sizeof kFloats);
        std::memcpy(m_header->shorts(), kShorts, sizeof kShorts);
    }
    std::vector<uint8_t> write()
    {
        ClusterWriter writer;
        add(writer, *m_header);
        std::vector<uint8_t> file = writer.write({GetParam()});
        // ASSERT_FALSE cannot be used in a function that returns a value, so callers check for an
        // empty file themselves.
        EXPECT_FALSE(file.empty()) << writer.getError();
        return file;
    }
    static PResult load(const std::vector<uint8_t>& file, PCluster& cluster)
    {
        PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        return loadCluster(reader, cluster);
    }
    uint32_t word(uint32_t w) const { return GetParam() ? __builtin_bswap32(w) : w; }
    // The file position of the child record at `offset` holding `count` values.
    size_t childRecord(const std::vector<uint8_t>& file, uint32_t offset, uint32_t count) const
    {
        // These are the last three of a record's four words: offset at +4, a word that is zero
        // here at +8, count at +12. The search steps by single bytes, so it assumes no alignment,
        // and the first match wins.
        const uint32_t tail[3] = {word(offset), word(0), word(count)};
        for (size_t at = 4; at + 12 <= file.size(); ++at)
            if (std::memcmp(&file[at], tail, 12) == 0)
                return at - 4;
        // This failure does not stop the test, and it is the whole check for callers that drop the
        // result.
        ADD_FAILURE() << "no child record at " << offset;
        return 0;
    }
    void setWord(std::vector<uint8_t>& file, size_t at, uint32_t w) const
    {
        const uint32_t stored = word(w);
        std::memcpy(&file[at], &stored, 4);
    }
    uint32_t offsetOf(const void* p) const { return uint32_t(static_cast<const uint8_t*>(p) - m_storage.bytes); }

    struct alignas(16) Storage {
        uint8_t bytes[256];
    } m_storage{};
    PClusterTestValueHeader* m_header = nullptr;
};

TEST_P(ClusterHeaderValues, ValuesBehindTheLastObjectChildLoadBackWithTheChildren)
{
    const std::vector<uint8_t> file = write();
    ASSERT_FALSE(file.empty());
    PCluster cluster;
    ASSERT_EQ(load(file, cluster), PRESULT_OK);
    auto headers = objectsOf<PClusterTestValueHeader>(cluster);
    ASSERT_EQ(headers.size(), 1u);
    PClusterTestValueHeader& h = *headers[0];
    PInstanceList* list = cluster.getInstanceLists().first();
    // Extra bytes counted only up to the last node would leave the floats and shorts outside the
    // object.
    EXPECT_EQ(list->getClassSize() + list->m_extraBytes, m_header->end()) << "the list holds every value";
    EXPECT_EQ(h.node(1)->m_value, 41);
    // The link must lead to the loaded node, not to the source's address.
    EXPECT_EQ(h.node(0)->m_next, h.node(1));
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(h.floats()[i], kFloats[i]) << i;
        EXPECT_EQ(h.shorts()[i], kShorts[i]) << i;
    }
    // One record per run with a place: nodes, floats and shorts; the values reported without one write nothing.
    childRecord(file, offsetOf(m_header->node(0)), 2);
    childRecord(file, offsetOf(m_header->floats()), 3);
    childRecord(file, offsetOf(m_header->shorts()), 3);
}

// Forms of value records the writer does not produce: passed over, empty, or reaching out of the object.
TEST_P(ClusterHeaderValues, ValueRecordsThatArePassedOverEmptyOrOutOfTheObject)
{
    const std::vector<uint8_t> file = write();
    ASSERT_FALSE(file.empty());
    const size_t shorts = childRecord(file, offsetOf(m_header->shorts()), 3);
    const size_t floats = childRecord(file, offsetOf(m_header->floats()), 3);

    std::vector<uint8_t> skipped = file;
    setWord(skipped, shorts + 8, kHeaderChildSkip);
    std::vector<uint8_t> empty = file;
    // The record stays in place with a count of zero, so the file keeps its size and the shorts
    // must still convert.
    setWord(empty, floats + 12, 0);
    PCluster a, b;
    ASSERT_EQ(load(skipped, a), PRESULT_OK);
    ASSERT_EQ(load(empty, b), PRESULT_OK);
    PClusterTestValueHeader& passedOver = *objectsOf<PClusterTestValueHeader>(a)[0];
    PClusterTestValueHeader& noFloats = *objectsOf<PClusterTestValueHeader>(b)[0];
    for (uint32_t i = 0; i < 3; ++i) {
        // A skipped record leaves its bytes unswapped: in the other order -2 (0xFFFE) reads as
        // 0xFEFF, which is -257.
        const int16_t stored = GetParam() ? int16_t(__builtin_bswap16(uint16_t(kShorts[i]))) : kShorts[i];
        EXPECT_EQ(passedOver.shorts()[i], stored) << "left as stored " << i;
        EXPECT_EQ(passedOver.floats()[i], kFloats[i]) << i;
        EXPECT_EQ(noFloats.shorts()[i], kShorts[i]) << i;
    }

    // Four shorts end two bytes past the three stored; 0x40000000 shorts take 0x80000000 bytes,
    // which is negative as a signed 32-bit size.
    for (uint32_t count : {4u, 0x40000000u}) {
        std::vector<uint8_t> beyond = file;
        setWord(beyond, shorts + 12, count);
        PCluster cluster;
        EXPECT_EQ(load(beyond, cluster), PRESULT_CORRUPT_DATA) << count;
    }
    std::vector<uint8_t> inside = file;
    // Twelve bytes from offset 4 do not pass the object's end, so an upper bound alone would
    // accept them.
    setWord(inside, floats + 4, 4); // inside the header object itself
    PCluster cluster;
    EXPECT_EQ(load(inside, cluster), PRESULT_CORRUPT_DATA);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, ClusterHeaderValues, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherByteOrder" : "Native"; });

} // namespace
