/*
 * Checks how an occluder's planes, vertices and edges are laid out behind its header, and that the
 * layout survives a cluster round trip. The layout cases build a block in memory, let reflection
 * visit its child arrays and compare the reported runs with offsets worked out by hand. Another
 * test constructs the header and an instance in dirty memory. The last writes both to a cluster,
 * loads them back, then damages the stored vertex count and expects the loader to refuse it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/geometry/POccluderGeometryInstance.h"
#include "engine/geometry/POccluderGeometryObject.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::POccluderGeometry;

namespace {

class Occluders : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
    }
};

// An occluder and its children in one 16-byte aligned block, as a cluster holds it.
struct OccluderBlock {
    // The size comes from a temporary header, because the counts must be known before the block
    // can be allocated. Counts 5, 8 and 12 need 352 bytes, which is 22 chunks. The resize zeroes
    // the child arrays, and m_object points into m_bytes, so the vector must not be resized
    // afterwards.
    explicit OccluderBlock(uint32_t planes, uint32_t vertices, uint32_t edges)
    {
        POccluderGeometryObject header;
        header.m_planeCount = planes;
        header.m_vertexCount = vertices;
        header.m_edgeCount = edges;
        m_bytes.resize((header.blockSize() + 15) / 16);
        m_object = ::new (m_bytes.data()) POccluderGeometryObject(header);
    }
    struct alignas(16) Chunk {
        uint8_t m_bytes[16];
    };
    std::vector<Chunk> m_bytes;
    POccluderGeometryObject* m_object;
};

struct ReportedRun {
    uint64_t m_offset;
    uint32_t m_count;
    PType* m_type;
    bool operator==(const ReportedRun&) const = default;
};

// Records each reported run as an offset from the block's start, a count and a type, so that a
// whole layout can be compared at once.
struct RunCollector : PIChildClassVisitor {
    explicit RunCollector(const void* start) : m_start(static_cast<const uint8_t*>(start)) {}
    using PIChildClassVisitor::visit;
    void visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t) override
    {
        // The visitor receives the reflected part, which need not lie at the object's start, so
        // the offset is taken from the start.
        m_runs.push_back({uint64_t(childClass->startFromReflected(child) - m_start), count, childClass});
    }
    void visitConverted(void* destination, uint32_t count, PType* type, uint32_t flags, const void* source) override
    {
        // Class types go on to the base version and are recorded only through visit. Other types,
        // such as the edge bytes, are recorded here.
        if (type->asClassDescriptor())
            PIChildClassVisitor::visitConverted(destination, count, type, flags, source);
        else
            m_runs.push_back({uint64_t(static_cast<uint8_t*>(destination) - m_start), count, type});
    }
    const uint8_t* m_start;
    std::vector<ReportedRun> m_runs;
};

// Counts to build with and the byte offsets they must give. One plane element is a 64-byte matrix
// holding four planes, so 5 planes take 2 elements and 4 planes take 1.
struct OccluderCase {
    const char* m_name;
    uint32_t m_planes, m_vertices, m_edges;
    uint64_t m_planesAt, m_verticesAt, m_edgesAt;
    uint32_t m_planeElements;
};

class OccluderLayout : public Occluders, public ::testing::WithParamInterface<OccluderCase> {};

TEST_P(OccluderLayout, ChildArraysFollowTheHeader)
{
    const OccluderCase& c = GetParam();
    OccluderBlock block(c.m_planes, c.m_vertices, c.m_edges);
    RunCollector runs(block.m_object);
    getTypeDescriptor<POccluderGeometryObject>()->visitChildClasses(reflectedFromObject(block.m_object), runs);
    // For 5, 8 and 12: planes start at 48 behind the header, vertices at 48 + 2 * 64 = 176, edges
    // at 176 + 8 * 16 = 304. Each edge counts as four single bytes.
    const std::vector<ReportedRun> all = {
        {c.m_planesAt, c.m_planeElements, getTypeDescriptor<POccluderGeometryObject::Matrix4>()},
        {c.m_verticesAt, c.m_vertices, getTypeDescriptor<POccluderGeometryObject::Point3>()},
        {c.m_edgesAt, 4 * c.m_edges, getTypeDescriptor<uint8_t>()},
    };
    std::vector<ReportedRun> expected; // an empty run of a class reaches no visitor
    // The byte run is expected even with count 0, so the Empty case still yields one run, at
    // offset 48.
    for (const ReportedRun& run : all)
        if (run.m_count != 0 || !run.m_type->asClassDescriptor())
            expected.push_back(run);
    EXPECT_EQ(runs.m_runs, expected);
    EXPECT_EQ(block.m_object->blockSize(), c.m_edgesAt + 4 * c.m_edges);
}

INSTANTIATE_TEST_SUITE_P(Counts, OccluderLayout,
                         ::testing::Values(OccluderCase{"FivePlanesEightVerticesTwelveEdges", 5, 8, 12, 48, 176, 304, 2},
                                           OccluderCase{"NoPlanes", 0, 3, 1, 48, 48, 96, 0},
                                           OccluderCase{"FourPlanesFillOneElement", 4, 0, 0, 48, 112, 112, 1},
                                           OccluderCase{"Empty", 0, 0, 0, 48, 48, 48, 0}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(Occluders, HeaderAndInstanceBuiltInPlace)
{
    PClassDescriptor* objects = getTypeDescriptor<POccluderGeometryObject>();
    objects->ensureMembersRegistered();
    EXPECT_EQ(objects->getFlags() & (PCLASS_HEADER | PCLASS_REPACK_CHILDREN), PCLASS_HEADER | PCLASS_REPACK_CHILDREN);
    EXPECT_EQ(objects->getSize(), 48u);
    alignas(16) uint8_t header[48];
    // The fill makes sure that the zeros checked below were written by the construction and were
    // not there before.
    std::memset(header, 0xCD, sizeof header);
    ASSERT_TRUE(objects->constructInPlace(header));
    EXPECT_TRUE(std::all_of(header, header + 12, [](uint8_t b) { return b == 0; }));
    const auto* object = reinterpret_cast<const POccluderGeometryObject*>(header);
    EXPECT_EQ(object->m_reserved, 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(object->m_minBounds.m_elements[i], 0.0f);
        EXPECT_EQ(object->m_maxBounds.m_elements[i], 0.0f);
    }

    PClassDescriptor* instances = getTypeDescriptor<POccluderGeometryInstance>();
    EXPECT_NE(instances->getFlags() & PCLASS_NO_DEFAULT_CONSTRUCTOR, 0u);
    alignas(POccluderGeometryInstance) uint8_t memory[sizeof(POccluderGeometryInstance)];
    std::memset(memory, 0xCD, sizeof memory);
    ASSERT_TRUE(instances->constructInPlace(memory));
    const auto* instance = reinterpret_cast<const POccluderGeometryInstance*>(memory);
    // An instance built in place refers to the occluder class's default object, not to null. The
    // default object is held as its reflected part, so the pointer is converted before comparing.
    EXPECT_EQ(reflectedFromObject(instance->m_occluder), objects->getDefaultObject());
    EXPECT_EQ(instance->m_localToWorldMatrix, nullptr);
}

std::vector<uint8_t> writeOccluder(POccluderGeometryObject& occluder, POccluderGeometryInstance& instance)
{
    ClusterTool::ClusterWriter writer;
    add(writer, occluder);
    add(writer, instance);
    std::vector<uint8_t> file = writer.write({false});
    // A fatal assertion cannot be used in a function that returns a value, so the caller has to
    // check for an empty file itself.
    EXPECT_FALSE(file.empty()) << writer.getError();
    return file;
}

PResult loadOccluders(const std::vector<uint8_t>& file, PCluster& cluster)
{
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return PSerialization::PBinary::loadCluster(reader, cluster);
}

TEST_F(Occluders, ClusterKeepsChildrenAndRefusesCountsPastTheStoredObject)
{
    OccluderBlock block(5, 8, 12);
    POccluderGeometryObject& source = *block.m_object;
    source.m_minBounds = POccluderGeometryObject::Vector3(-1.0f, -2.0f, -3.0f);
    // Five planes fill two matrices; marking the last float of each shows that the second one is
    // stored as well.
    for (uint32_t e = 0; e < 2; ++e)
        source.planes()[e].m_elements[15] = float(e + 1);
    for (uint32_t v = 0; v < 8; ++v)
        source.vertices()[v] = POccluderGeometryObject::Point3(float(v), 0.5f, -float(v));
    // 12 edges of 4 bytes give 48, and the largest value, 47 * 5 = 235, still fits a byte.
    for (uint32_t b = 0; b < 48; ++b)
        source.edges()[b] = uint8_t(b * 5);
    POccluderGeometryInstance placed(&source);
    const std::vector<uint8_t> file = writeOccluder(source, placed);
    ASSERT_FALSE(file.empty());
    {
        PCluster cluster;
        ASSERT_EQ(loadOccluders(file, cluster), PRESULT_OK);
        const auto occluders = objectsOf<POccluderGeometryObject>(cluster);
        const auto instances = objectsOf<POccluderGeometryInstance>(cluster);
        ASSERT_EQ(occluders.size(), 1u);
        ASSERT_EQ(instances.size(), 1u);
        POccluderGeometryObject& got = *occluders[0];
        // The reference must lead to the loaded occluder, not back to the source in memory.
        EXPECT_EQ(instances[0]->m_occluder, &got);
        EXPECT_EQ(got.m_minBounds.getY(), -2.0f);
        EXPECT_EQ(got.planes()[1].m_elements[15], 2.0f);
        EXPECT_EQ(got.vertices()[7].m_elements[2], -7.0f);
        EXPECT_EQ(std::memcmp(got.edges(), source.edges(), 48), 0);
    }

    // The stored counts 5, 8, 12 (and the zero word) appear once; a larger vertex count reaches past the object.
    const uint32_t counts[4] = {5, 8, 12, 0};
    const auto at = std::search(file.begin(), file.end(), reinterpret_cast<const uint8_t*>(counts),
                                reinterpret_cast<const uint8_t*>(counts) + sizeof counts);
    ASSERT_NE(at, file.end());
    // 9 vertices need 368 bytes where 352 are stored. 0x10000000 vertices of 16 bytes come to
    // 2^32, which wraps to 0 in 32 bits, so a size check done in that width would let them pass.
    for (uint32_t vertices : {9u, 0x10000000u}) {
        std::vector<uint8_t> damaged = file;
        // The vertex count is the second word of the match, hence the 4. Each round damages a
        // fresh copy, so one bad count cannot hide the other.
        std::memcpy(&damaged[size_t(at - file.begin()) + 4], &vertices, 4);
        PCluster cluster;
        EXPECT_EQ(loadOccluders(damaged, cluster), PRESULT_CORRUPT_DATA) << vertices;
    }
}

} // namespace
