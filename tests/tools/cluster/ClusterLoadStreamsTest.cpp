// Loading through readers other than a memory reader: the object data are read straight into their place (the
// cluster's block, or a block to convert from), and every reader gives the same objects and the same failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/base/PMemberOffset.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tests/tools/cluster/ClusterTestStream.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

namespace {

enum class Reader { Memory, File, CopyingKnownSize, CopyingUnknownSize };

const char* nameOf(Reader reader)
{
    switch (reader) {
    case Reader::Memory: return "Memory";
    case Reader::File: return "File";
    case Reader::CopyingKnownSize: return "CopyingKnownSize";
    case Reader::CopyingUnknownSize: return "CopyingUnknownSize";
    }
    return "?";
}

PResult loadThrough(Reader reader, const std::vector<uint8_t>& file, PCluster& cluster)
{
    switch (reader) {
    case Reader::Memory: {
        PStreamReaderMemory memory(file.data(), uint32_t(file.size()));
        return loadCluster(memory, cluster);
    }
    case Reader::File: {
        std::string path = ::testing::TempDir() + "cluster_load_streams_" + std::to_string(getpid()) + ".quelm";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
            return PRESULT_ACCESS_DENIED;
        PStreamReaderFile stream(path.c_str());
        PResult result = loadCluster(stream, cluster);
        std::remove(path.c_str());
        return result;
    }
    case Reader::CopyingKnownSize:
    case Reader::CopyingUnknownSize: {
        ClusterTestStream stream(file.data(), uint32_t(file.size()), reader == Reader::CopyingKnownSize);
        return loadCluster(stream, cluster);
    }
    }
    return PRESULT_UNKNOWN_ERROR;
}

// Samples (the class the drifted form swaps two members of), linked nodes and a holder with a string, an array
// and a pointer array.
struct StreamsScene {
    PClusterTestSample samples[2];
    PClusterTestNode nodes[3];
    PClusterTestHolder holder;
    PClusterTestNode* pointers[2];

    StreamsScene()
    {
        samples[0].m_count = 11, samples[0].m_kept = 22;
        samples[1].m_count = 33, samples[1].m_kept = 44;
        for (int i = 0; i < 3; ++i)
            nodes[i].m_value = 100 + i;
        nodes[0].m_next = &nodes[2];
        nodes[2].m_next = &nodes[1];
        holder.m_name.set("holder");
        float* values = PArray<float>::allocateBlock(2);
        values[0] = 1.5f, values[1] = -2.0f;
        holder.m_samples.adoptOwned(values, 2);
        pointers[0] = &nodes[1], pointers[1] = &nodes[0];
        holder.m_nodes = pointers;
        holder.m_nodeCount = 2;
    }
    std::vector<uint8_t> write(const ClusterWriter::Options& options) const
    {
        ClusterWriter writer;
        for (auto& s : samples)
            add(writer, const_cast<PClusterTestSample&>(s));
        for (auto& n : nodes)
            add(writer, const_cast<PClusterTestNode&>(n));
        add(writer, const_cast<PClusterTestHolder&>(holder));
        return writer.write(options);
    }
};

enum class Form { Native, OtherByteOrder, Drifted };

std::vector<uint8_t> writeForm(const StreamsScene& scene, Form form)
{
    ClusterWriter::Options options;
    options.m_otherByteOrder = form == Form::OtherByteOrder;
    if (form == Form::Drifted) {
        const uint32_t countAt = memberOffset(&PClusterTestSample::m_count);
        const uint32_t keptAt = memberOffset(&PClusterTestSample::m_kept);
        options.m_drifts = {{"PClusterTestSample", "m_count", 2, keptAt}, {"PClusterTestSample", "m_kept", 2, countAt}};
    }
    return scene.write(options);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Reader, Form>>& info)
{
    static const char* const kForms[] = {"Native", "OtherByteOrder", "Drifted"};
    return std::string(nameOf(std::get<0>(info.param))) + "_" + kForms[int(std::get<1>(info.param))];
}

class ClusterLoadStreams : public ::testing::TestWithParam<std::tuple<Reader, Form>> {
protected:
    void SetUp() override
    {
        registerClusterTestClasses();
        PUtilitySerialization().initialize();
    }
};

} // namespace

TEST_P(ClusterLoadStreams, EveryReaderLoadsTheSameObjects)
{
    const auto [reader, form] = GetParam();
    StreamsScene scene;
    std::vector<uint8_t> file = writeForm(scene, form);
    ASSERT_FALSE(file.empty());
    PCluster cluster;
    ASSERT_EQ(loadThrough(reader, file, cluster), PRESULT_OK);

    auto samples = objectsOf<PClusterTestSample>(cluster);
    auto nodes = objectsOf<PClusterTestNode>(cluster);
    auto holders = objectsOf<PClusterTestHolder>(cluster);
    ASSERT_EQ(samples.size(), 2u);
    ASSERT_EQ(nodes.size(), 3u);
    ASSERT_EQ(holders.size(), 1u);
    const bool drifted = form == Form::Drifted; // m_count and m_kept stored at each other's places
    EXPECT_EQ(samples[0]->m_count, drifted ? 22 : 11);
    EXPECT_EQ(samples[1]->m_kept, drifted ? 33 : 44);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nodes[i]->m_value, 100 + i);
    EXPECT_EQ(nodes[0]->m_next, nodes[2]);
    EXPECT_EQ(nodes[2]->m_next, nodes[1]);
    EXPECT_EQ(nodes[1]->m_next, nullptr);
    const PClusterTestHolder& h = *holders[0];
    EXPECT_STREQ(h.m_name.c_str(), "holder");
    ASSERT_EQ(h.m_samples.getCount(), 2u);
    EXPECT_EQ(h.m_samples[1], -2.0f);
    ASSERT_EQ(h.m_nodeCount, 2u);
    EXPECT_EQ(h.m_nodes[0], nodes[1]);
    EXPECT_EQ(h.m_nodes[1], nodes[0]);

    // An unchanged layout keeps its objects in the cluster's one block, where the file lays them out; a drifted
    // one gives each list a block of its own and keeps no block of the load's.
    ASSERT_EQ(cluster.hasPreallocatedBlock(), !drifted);
    if (!drifted) {
        EXPECT_EQ(cluster.getInstanceLists().first()->getStorage(), cluster.m_preallocatedBlocks->m_data);
    }
}

INSTANTIATE_TEST_SUITE_P(ReaderAndForm, ClusterLoadStreams,
                         ::testing::Combine(::testing::Values(Reader::Memory, Reader::File, Reader::CopyingKnownSize,
                                                              Reader::CopyingUnknownSize),
                                            ::testing::Values(Form::Native, Form::OtherByteOrder, Form::Drifted)),
                         caseName);

// Failures after the object data were read into the load's block: the same codes as a memory reader, and
// nothing left in the cluster (a leak of the block shows under the sanitizers).
TEST_P(ClusterLoadStreams, FailuresAfterTheObjectDataAreTheSameForEveryReader)
{
    const auto [reader, form] = GetParam();
    StreamsScene scene;
    std::vector<uint8_t> file = writeForm(scene, form);
    ASSERT_FALSE(file.empty());

    // A cluster that has a preallocated block already cannot take the load's.
    PCluster used;
    ASSERT_EQ(used.setPreallocatedMemory(64, 64, 1), PRESULT_OK);
    PCluster usedByMemory;
    ASSERT_EQ(usedByMemory.setPreallocatedMemory(64, 64, 1), PRESULT_OK);
    EXPECT_EQ(loadThrough(reader, file, used), loadThrough(Reader::Memory, file, usedByMemory));

    // Cut inside the sections behind the object data, and one byte short of the end.
    for (size_t cut : {file.size() - 1, file.size() - 40}) {
        std::vector<uint8_t> shorter(file.begin(), file.begin() + long(cut));
        PCluster cluster, byMemory;
        const PResult expected = loadThrough(Reader::Memory, shorter, byMemory);
        EXPECT_NE(expected, PRESULT_OK);
        EXPECT_EQ(loadThrough(reader, shorter, cluster), expected) << cut;
        EXPECT_EQ(cluster.getInstanceLists().first(), nullptr);
        EXPECT_FALSE(cluster.hasPreallocatedBlock());
    }
}

// A size word damaged to about 2 GiB in a file read through a stream of unknown size: the load fails where the
// file ends, without allocating the size it claims.
TEST(ClusterLoadDamagedSizes, AStreamOfUnknownSizeAllocatesOnlyWhatItHolds)
{
    registerClusterTestClasses();
    PUtilitySerialization().initialize();
    StreamsScene scene;
    const std::vector<uint8_t> file = writeForm(scene, Form::Native);
    ASSERT_FALSE(file.empty());
    struct Case {
        const char* m_name;
        size_t m_offset;
        uint32_t m_value;
    };
    // The file holds the header as the class lays it out, so a word's place in the file is its member's offset.
    auto at = [](uint32_t PClusterHeader::*word) { return size_t(memberOffset(word)); };
    const Case cases[] = {
        {"namespace", at(&PClusterHeader::m_packedNamespaceSize), 0x7FFFFFF0},
        {"stored header", at(&PClusterHeader::m_size), 0x7FFFFFF0},
        {"instance lists", at(&PClusterHeader::m_instanceListCount), 0x7FFFFFF0 / kInstanceListHeaderSize},
        {"user fix-up data", at(&PClusterHeader::m_userFixupDataSize), 0x7FFFFFF0},
        {"pointer fix-up table", at(&PClusterHeader::m_pointerFixupSize), 0x7FFFFFF0},
        {"platform data", at(&PClusterHeader::m_indexBufferSize), 0x7FFFFFF0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = file;
        std::memcpy(damaged.data() + c.m_offset, &c.m_value, 4);
        PCluster cluster;
        ClusterTestStream stream(damaged.data(), uint32_t(damaged.size()), false);
        PMemoryBase::countUsage(true);
        const PResult result = loadCluster(stream, cluster);
        const int64_t peak = PMemoryBase::peakUsage();
        PMemoryBase::countUsage(false);
        EXPECT_EQ(result, PRESULT_UNKNOWN_ERROR) << c.m_name << ": the file ends inside it";
        EXPECT_LT(peak, 4 * 1024 * 1024) << c.m_name << " of a " << file.size() << "-byte file";
        EXPECT_EQ(cluster.getInstanceLists().first(), nullptr) << c.m_name;
    }
}
