// The bytes of a file that no member describes (padding, a virtual-table pointer, the gaps between a header
// object's children) are written as zeros: the same objects give the same file whatever their storage held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using ::ClusterTool::ClusterWriter;
using ::ClusterTool::GroupForm;

namespace {

// Storage with every byte given `fill` before a case builds its objects in it. Objects are default-initialised
// (value-initialising would zero their padding first); they own nothing, so the arena never destroys them.
class Arena {
public:
    explicit Arena(uint8_t fill) { std::memset(m_bytes, fill, sizeof m_bytes); }
    template <typename T>
    T* make(size_t offset)
    {
        return ::new (m_bytes + offset) T;
    }

private:
    alignas(16) uint8_t m_bytes[1024];
};

struct BytesCase {
    const char* m_name;
    void (*m_build)(Arena& arena, ClusterWriter& writer);
};

void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.m_name; }

const BytesCase kCases[] = {
    {"padding between members, in two objects of a list",
     [](Arena& arena, ClusterWriter& writer) {
         for (int32_t i = 0; i < 2; ++i) {
             auto* sample = arena.make<PClusterTestSample>(size_t(i) * sizeof(PClusterTestSample));
             sample->m_small = int16_t(3 + i);
             sample->m_count = 40 + i;
             add(writer, *sample);
         }
     }},
    {"a virtual-table pointer and the padding behind the last member",
     [](Arena& arena, ClusterWriter& writer) { add(writer, *arena.make<PClusterTestVirtual>(0)); }},
    {"an embedded object's padding before it and inside it",
     [](Arena& arena, ClusterWriter& writer) {
         auto* outer = arena.make<PClusterTestOuter>(0);
         outer->m_tag = 9;
         outer->m_inner.m_value = 12;
         add(writer, *outer);
     }},
    {"a header object's children, their padding and the gaps between them",
     [](Arena& arena, ClusterWriter& writer) {
         auto* header = arena.make<PClusterTestHeader>(0);
         header->m_sampleCount = 2;
         header->m_sampleOffset = sizeof(PClusterTestHeader) + 16;
         header->m_nodeCount = 2;
         header->m_nodeOffset = header->m_sampleOffset + 2 * sizeof(PClusterTestSample) + 16;
         for (uint32_t i = 0; i < 2; ++i) {
             (::new (header->sample(i)) PClusterTestSample)->m_small = int16_t(i + 1);
             (::new (header->node(i)) PClusterTestNode)->m_value = int32_t(i + 5);
         }
         header->m_favourite = header->node(1);
         add(writer, *header);
     }},
    {"elements of an engine array in the array data",
     [](Arena& arena, ClusterWriter& writer) {
         auto* holder = arena.make<PClusterTestVirtuals>(0);
         const size_t first = (sizeof(PClusterTestVirtuals) + 15) & ~size_t(15);
         for (uint32_t e = 0; e < 2; ++e)
             arena.make<PClusterTestVirtual>(first + e * sizeof(PClusterTestVirtual))->m_value = int32_t(e + 1);
         holder->m_kinds.setExternal(reinterpret_cast<PClusterTestVirtual*>(reinterpret_cast<uint8_t*>(holder) + first),
                                     2);
         add(writer, *holder);
     }},
};

// Where two files differ: their sizes, or the first few offsets of differing bytes; empty when they are the same.
std::string differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    std::string offsets;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ < 8)
            offsets += (offsets.empty() ? "bytes at " : ", ") + std::to_string(i);
    return count ? offsets + " (" + std::to_string(count) + " in all)" : std::string();
}

class ClusterUndescribedBytes : public ::testing::TestWithParam<BytesCase> {
protected:
    void SetUp() override { registerClusterEntryTestClasses(); }

    static std::vector<uint8_t> writeOver(uint8_t fill, bool otherOrder)
    {
        Arena arena(fill);
        ClusterWriter writer;
        GetParam().m_build(arena, writer);
        std::vector<uint8_t> file = writer.write({otherOrder, GroupForm::Auto});
        EXPECT_FALSE(file.empty()) << writer.getError();
        return file;
    }
};

TEST_P(ClusterUndescribedBytes, AreTheSameWhateverTheStorageHeld)
{
    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        EXPECT_EQ(differences(writeOver(0xA5, otherOrder), writeOver(0x5A, otherOrder)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, ClusterUndescribedBytes, ::testing::ValuesIn(kCases));

// A virtual-table pointer is an address of this process, another in each run: neither an object nor its class's
// default object carries one into the file.
TEST(ClusterVirtualTables, NeitherAnObjectNorItsClassDefaultCarriesOneIntoTheFile)
{
    registerClusterTestClasses();
    PClusterTestVirtual object;
    object.m_value = 3;
    uint8_t table[sizeof(void*)];
    std::memcpy(table, static_cast<const void*>(&object), sizeof table); // the object's first word
    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        ClusterWriter writer;
        add(writer, object);
        const std::vector<uint8_t> file = writer.write({otherOrder, GroupForm::Auto});
        ASSERT_FALSE(file.empty()) << writer.getError();
        uint8_t swapped[sizeof table];
        std::reverse_copy(table, table + sizeof table, swapped);
        for (const uint8_t* address : {table, swapped})
            EXPECT_EQ(std::search(file.begin(), file.end(), address, address + sizeof table), file.end());
    }
}

} // namespace
