/*
 * Checks how a dynamic mesh describes its output as GL data blocks and how a generating job hands
 * the result back. FakeDynamicMesh supplies the job handling and leaves block counting and
 * building to its base class. Data flows from stream records and segments through buildDataBlocks
 * into an array of block pointers; a caller then sets m_streamingData, starts a job with those
 * pointers and calls waitForJob once. The fixture sets up shared geometry, which provides the
 * render data types that streams and shaders are matched by. The last tests cover ownership when
 * instances, meshes and data blocks are destroyed or copied.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PPreprocessRingBufferBlock.h"
#include "engine/rendering/PDynamicDataBlock.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"
#include "engine/rendering/PShader.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PGeometry;
using Quelm::PRendering::PPreprocessRingBufferBlock;

namespace Quelm::PGeometry {

// A fake generation: a thread writes one word into the first destination's streaming data, then sets the fence.
struct PDynamicMeshJob {
    std::thread m_thread;
    std::atomic<uint32_t> m_ownFence{0};
    // Points at m_ownFence or at the caller's word, so waiting is the same in both cases.
    PDynamicMeshFence m_fence;
    PPreprocessRingBufferBlock* m_preprocess = nullptr;
};

} // namespace Quelm::PGeometry

namespace {

class FakeDynamicMesh : public PDynamicMesh {
public:
    PRendering::PDynamicMeshInstance* createInstance(PCluster&, PRendering::PDynamicMeshInstance* existing) override
    {
        return existing;
    }
    PDynamicMeshJob* generate(uint32_t segment, PPreprocessRingBufferBlock* preprocess,
                              PDataBlockGL* const* destinations, PIndexDataBlockGL* indices) override
    {
        auto job = std::make_unique<PDynamicMeshJob>();
        // The fence points into the job itself, so the job has to stay at one address; moving the
        // unique_ptr below moves only the pointer.
        job->m_fence = {&job->m_ownFence, 1};
        return start(std::move(job), segment, preprocess, destinations, indices);
    }
    PDynamicMeshJob* generateWithFence(uint32_t segment, PPreprocessRingBufferBlock* preprocess,
                                       PDataBlockGL* const* destinations, PIndexDataBlockGL* indices,
                                       const PDynamicMeshFence& fence) override
    {
        auto job = std::make_unique<PDynamicMeshJob>();
        // The job keeps just a pointer to the caller's word, so that word must live until
        // waitForJob returns.
        job->m_fence = fence;
        return start(std::move(job), segment, preprocess, destinations, indices);
    }
    // Polls the fence, clears the busy word, then joins and deletes the job, so a job is waited
    // for once and its pointer is dead afterwards.
    PResult waitForJob(PDynamicMeshJob* job) override
    {
        // The acquire load pairs with the worker's release store: once the value is seen, the word
        // the worker wrote before it is visible too.
        while (job->m_fence.m_word->load(std::memory_order_acquire) != job->m_fence.m_expectedValue)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (job->m_preprocess)
            job->m_preprocess->m_busy.store(0, std::memory_order_release);
        // The fence is set inside the thread, which may not have ended yet; destroying a
        // std::thread that is still joinable would end the program.
        job->m_thread.join();
        delete job;
        return PRESULT_OK;
    }

    std::atomic<uint32_t>* m_callerFence = nullptr; // the word a caller's fence job sets

private:
    PDynamicMeshJob* start(std::unique_ptr<PDynamicMeshJob> job, uint32_t, PPreprocessRingBufferBlock* preprocess,
                           PDataBlockGL* const* destinations, PIndexDataBlockGL*)
    {
        job->m_preprocess = preprocess;
        // The fence offers its word as const for those who wait, but the worker has to store to
        // it. The cast is allowed because the atomics behind it are not const objects.
        auto* fenceWord = const_cast<std::atomic<uint32_t>*>(job->m_fence.m_word);
        const uint32_t done = job->m_fence.m_expectedValue;
        // A null first destination, as for a block the shader does not read, means nothing is
        // written, but the fence is still set so the wait ends.
        uint32_t* target = destinations[0] ? static_cast<uint32_t*>(destinations[0]->m_streamingData) : nullptr;
        // Captures copies and not the job, since m_thread is still being assigned while the thread
        // may already run.
        job->m_thread = std::thread([fenceWord, done, target] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (target)
                *target = 0xC0FFEE;
            fenceWord->store(done, std::memory_order_release);
        });
        return job.release();
    }
};

// GoogleTest runs these suite hooks for each suite built on the fixture, the derived parameterized
// ones included, so s_geometry is initialized and terminated several times in one process and must
// bear that.
class DynamicMeshes : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        s_geometry.initialize(); // the render data types
    }
    static void TearDownTestSuite() { s_geometry.terminate(); }
    static PUtilityGeometry s_geometry;
};

PUtilityGeometry DynamicMeshes::s_geometry;

PRenderDataType* dataType(const char* name)
{
    PRenderDataType* type = getBuiltInRenderDataType(name);
    EXPECT_NE(type, nullptr) << name;
    return type;
}

// One segment of 10 vertices over streams at offsets 0, 12, 0, 8 with types 2, 1, 1, 1: two blocks.
void fillTwoBlockMesh(FakeDynamicMesh& mesh)
{
    const struct {
        uint32_t m_offset;
        uint8_t m_type;
        const char* m_dataType;
    } streams[] = {{0, 2, "Vertex"}, {12, 1, "ST"}, {0, 1, "LightMapST"}, {8, 1, "Normal"}};
    ASSERT_EQ(mesh.m_dynamicStreams.resize(4), PRESULT_OK);
    // A stream at offset 0 opens a new block, so streams 0 and 1 form the first and 2 and 3 the
    // second. The stride is the last stream's offset plus its size: 12 + 8 = 20 and 8 + 8 = 16.
    for (uint32_t i = 0; i < 4; ++i) {
        mesh.m_dynamicStreams[i].m_offset = streams[i].m_offset;
        mesh.m_dynamicStreams[i].m_type = streams[i].m_type;
        mesh.m_dynamicStreams[i].m_renderDataType = dataType(streams[i].m_dataType);
    }
    ASSERT_EQ(mesh.m_segments.resize(1), PRESULT_OK);
    mesh.m_segments[0].m_streamCount = 4;
    mesh.m_segments[0].m_elementCount = 10;
}

void addStreamDefinitions(PRendering::PShader& shader, const std::vector<const char*>& types)
{
    ASSERT_EQ(shader.m_streamDefinitionsForPasses.resize(uint32_t(types.size())), PRESULT_OK);
    uint32_t i = 0;
    for (const char* type : types)
        shader.m_streamDefinitionsForPasses[i++].m_renderType = dataType(type);
}

// One stream that the shader reads is enough to keep its whole block: ST alone keeps the first,
// LightMapST alone the second.
struct BlockCase {
    const char* m_name;
    std::vector<const char*> m_shaderTypes;
    bool m_firstNeeded, m_secondNeeded;
};

class DataBlocks : public DynamicMeshes, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(DataBlocks, GroupsStreamsAtOffsetZeroAndSkipsGroupsTheShaderDoesNotRead)
{
    const BlockCase& c = GetParam();
    FakeDynamicMesh mesh;
    ASSERT_NO_FATAL_FAILURE(fillTwoBlockMesh(mesh));
    PRendering::PShader shader;
    ASSERT_NO_FATAL_FAILURE(addStreamDefinitions(shader, c.m_shaderTypes));

    ASSERT_EQ(mesh.getDataBlockCount(0), 2u);
    // Raw bytes with the right alignment: buildDataBlocks constructs the blocks in place, and the
    // array must have room for every group, read or not.
    alignas(PDataBlockGL) uint8_t storage[2 * sizeof(PDataBlockGL)];
    auto* blocks = reinterpret_cast<PDataBlockGL*>(storage);
    PDataBlockGL* out[2] = {};
    ASSERT_EQ(mesh.buildDataBlocks(&shader, 0, blocks, out), 2u) << "every group counts";

    const bool needed[2] = {c.m_firstNeeded, c.m_secondNeeded};
    const uint32_t strides[2] = {12 + 8, 8 + 8};
    for (uint32_t j = 0; j < 2; ++j) {
        SCOPED_TRACE("block " + std::to_string(j));
        const PDataBlockGL& block = blocks[j];
        EXPECT_EQ(block.m_memoryType, 2);
        EXPECT_EQ(block.m_streams.data(), &mesh.m_dynamicStreams[2 * j]) << "the mesh's own stream records";
        EXPECT_EQ(block.m_streams.getCount(), 2u);
        EXPECT_FALSE(block.m_streams.isOwned());
        // An unread block still has its view of the streams, as the checks above show, but no
        // stride.
        if (!needed[j]) {
            EXPECT_EQ(out[j], nullptr);
            EXPECT_EQ(block.m_stride, 0u) << "an unread block is left as constructed";
            continue;
        }
        ASSERT_EQ(out[j], &block);
        EXPECT_EQ(block.m_stride, strides[j]);
        EXPECT_EQ(block.m_elementCount, 10u);
        EXPECT_EQ(block.m_dataSize, 10 * strides[j]);
        EXPECT_EQ(block.m_mapState, 4);
        EXPECT_EQ(block.m_streamingData, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(DynamicMeshes, DataBlocks,
                         ::testing::Values(BlockCase{"BothRead", {"ST", "Normal"}, true, true},
                                           BlockCase{"OnlySecondRead", {"LightMapST"}, false, true},
                                           BlockCase{"NoneRead", {"Color"}, false, false}),
                         [](const auto& info) { return std::string(info.param.m_name); });

struct BlockSizeCase {
    const char* m_name;
    uint32_t m_elements;
    uint32_t m_firstLastOffset; // of the first block's last stream (type 1, 8 bytes): stride = offset + 8
    bool m_firstBuilt;
    uint32_t m_firstSize;
    uint32_t m_secondSize; // the second block (stride 16) is built in every case
};

class BlockSizes : public DynamicMeshes, public ::testing::WithParamInterface<BlockSizeCase> {};

// A block's bytes are elements x stride, counted wide: a block whose stride or size a 32-bit size cannot hold is
// refused (not handed out, and without the mesh's streams, so that no draw reads it); the other blocks are built.
TEST_P(BlockSizes, ABlockPast32BitsIsRefused)
{
    const BlockSizeCase& c = GetParam();
    FakeDynamicMesh mesh;
    ASSERT_NO_FATAL_FAILURE(fillTwoBlockMesh(mesh));
    mesh.m_segments[0].m_elementCount = c.m_elements;
    mesh.m_dynamicStreams[1].m_offset = c.m_firstLastOffset;
    PRendering::PShader shader;
    ASSERT_NO_FATAL_FAILURE(addStreamDefinitions(shader, {"ST", "Normal"}));
    alignas(PDataBlockGL) uint8_t storage[2 * sizeof(PDataBlockGL)];
    auto* blocks = reinterpret_cast<PDataBlockGL*>(storage);
    PDataBlockGL* out[2] = {};
    ASSERT_EQ(mesh.buildDataBlocks(&shader, 0, blocks, out), 2u);
    if (c.m_firstBuilt) {
        ASSERT_EQ(out[0], &blocks[0]);
        EXPECT_EQ(blocks[0].m_dataSize, c.m_firstSize);
    } else {
        // Unlike an unread block, which keeps its view of the streams, a refused one has none.
        EXPECT_EQ(out[0], nullptr);
        EXPECT_EQ(blocks[0].m_streams.getCount(), 0u) << "no stream of the mesh to bind";
        EXPECT_EQ(blocks[0].m_dataSize, 0u);
    }
    ASSERT_EQ(out[1], &blocks[1]);
    EXPECT_EQ(blocks[1].m_dataSize, c.m_secondSize);
}

// With stride 20, 0x0CCCCCCC elements take 4294967280 bytes, which still fits; one more takes
// 4294967300, 4 past 2^32, and would wrap to 4. In the last case the stride itself, 0xFFFFFFFC +
// 8, would wrap to 4 and give a small total of 40 bytes, so testing only the final size is not
// enough.
INSTANTIATE_TEST_SUITE_P(
    DynamicMeshes, BlockSizes,
    ::testing::Values(BlockSizeCase{"SizeAtTheLimit", 0x0CCCCCCCu, 12, true, 0xFFFFFFF0u, 0xCCCCCCC0u},
                      BlockSizeCase{"SizePast32Bits", 0x0CCCCCCDu, 12, false, 0, 0xCCCCCCD0u},
                      BlockSizeCase{"StridePast32Bits", 10, 0xFFFFFFFCu, false, 0, 160}),
    [](const auto& info) { return std::string(info.param.m_name); });

struct SegmentBoundsCase {
    const char* m_name;
    uint32_t m_segment;
    uint32_t m_startStream;
    uint32_t m_streamCount;
    uint32_t m_blocks;
};

class SegmentBounds : public DynamicMeshes, public ::testing::WithParamInterface<SegmentBoundsCase> {};

TEST_P(SegmentBounds, DamagedIndicesGiveNoBlocksInsteadOfReadingPastTheArrays)
{
    const SegmentBoundsCase& c = GetParam();
    FakeDynamicMesh mesh;
    ASSERT_NO_FATAL_FAILURE(fillTwoBlockMesh(mesh));
    mesh.m_segments[0].m_startStreamIndex = c.m_startStream;
    mesh.m_segments[0].m_streamCount = c.m_streamCount;
    mesh.m_segments[0].m_indexCount = 6;
    PRendering::PShader shader;
    ASSERT_NO_FATAL_FAILURE(addStreamDefinitions(shader, {"Vertex", "LightMapST"}));

    EXPECT_EQ(mesh.getDataBlockCount(c.m_segment), c.m_blocks);
    alignas(PDataBlockGL) uint8_t storage[2 * sizeof(PDataBlockGL)];
    PDataBlockGL* out[2] = {};
    EXPECT_EQ(mesh.buildDataBlocks(&shader, c.m_segment, reinterpret_cast<PDataBlockGL*>(storage), out), c.m_blocks);
    alignas(PIndexDataBlockGL) uint8_t indexStorage[sizeof(PIndexDataBlockGL)];
    // Bad stream ranges do not affect the index block; only segment 1, past the single segment,
    // gives null.
    EXPECT_EQ(mesh.buildIndexDataBlock(c.m_segment, reinterpret_cast<PIndexDataBlockGL*>(indexStorage)) != nullptr,
              c.m_segment == 0);
}

// The streams are numbered 0 to 3, so a start of 4 is just outside. Start 2 with count 9 is cut to
// streams 2 and 3, and with stream 2 at offset 0 that is one block.
INSTANTIATE_TEST_SUITE_P(DynamicMeshes, SegmentBounds,
                         ::testing::Values(SegmentBoundsCase{"SegmentPastTheList", 1, 0, 4, 0},
                                           SegmentBoundsCase{"StartOutsideTheStreams", 0, 4, 1, 0},
                                           SegmentBoundsCase{"NoStreams", 0, 0, 0, 0},
                                           SegmentBoundsCase{"CountPastTheStreamsIsCut", 0, 2, 9, 1}),
                         [](const auto& info) { return std::string(info.param.m_name); });

// A negative count means 16-bit indices and a positive one 32-bit; the element count is the
// absolute value. So -6 gives 6 * 2 = 12 bytes and 6 gives 24, while 0 gives no block.
struct IndexCase {
    const char* m_name;
    int32_t m_indexCount;
    bool m_built;
    uint8_t m_type;
    uint32_t m_elements;
    uint32_t m_bytes;
};

class IndexBlocks : public DynamicMeshes, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(IndexBlocks, WidthComesFromTheSignOfTheCount)
{
    const IndexCase& c = GetParam();
    FakeDynamicMesh mesh;
    ASSERT_EQ(mesh.m_segments.resize(1), PRESULT_OK);
    mesh.m_segments[0].m_indexCount = c.m_indexCount;
    alignas(PIndexDataBlockGL) uint8_t storage[sizeof(PIndexDataBlockGL)];
    PIndexDataBlockGL* block = mesh.buildIndexDataBlock(0, reinterpret_cast<PIndexDataBlockGL*>(storage));
    ASSERT_EQ(block != nullptr, c.m_built);
    if (!block)
        return;
    EXPECT_EQ(block->m_type, c.m_type);
    EXPECT_EQ(block->m_elementCount, c.m_elements);
    EXPECT_EQ(block->m_dataSize, c.m_bytes);
    EXPECT_EQ(block->m_mapState, 4);
    EXPECT_EQ(block->m_streamingData, nullptr);
}

INSTANTIATE_TEST_SUITE_P(DynamicMeshes, IndexBlocks,
                         ::testing::Values(IndexCase{"Negative6Is16Bit", -6, true, 12, 6, 6 * 2},
                                           IndexCase{"Positive6Is32Bit", 6, true, 8, 6, 6 * 4},
                                           IndexCase{"ZeroHasNone", 0, false, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(DynamicMeshes, JobsHandOverThroughTheFenceAndTheBusyWord)
{
    FakeDynamicMesh mesh;
    ASSERT_NO_FATAL_FAILURE(fillTwoBlockMesh(mesh));
    PRendering::PShader shader;
    ASSERT_NO_FATAL_FAILURE(addStreamDefinitions(shader, {"Vertex"}));
    alignas(PDataBlockGL) uint8_t storage[2 * sizeof(PDataBlockGL)];
    PDataBlockGL* out[2] = {};
    ASSERT_EQ(mesh.buildDataBlocks(&shader, 0, reinterpret_cast<PDataBlockGL*>(storage), out), 2u);
    ASSERT_NE(out[0], nullptr);

    for (bool callerFence : {false, true}) {
        SCOPED_TRACE(callerFence ? "caller's fence" : "the job's own fence");
        uint32_t generated = 0;
        // The block points at a local, which must live until waitForJob has joined the worker. It
        // starts at 0 in each round, so the first round's result cannot satisfy the second.
        out[0]->m_streamingData = &generated;
        struct alignas(16) {
            PPreprocessRingBufferBlock m_header{};
            uint8_t m_data[16];
        } preprocess;
        // Set by hand, since the fake only clears it, in waitForJob.
        preprocess.m_header.m_busy.store(1);
        std::atomic<uint32_t> fenceWord{0};
        // The caller's fence ends at 7, not at the 1 that the job's own fence uses, which shows
        // that the value passed in is the one stored.
        PDynamicMeshJob* job = callerFence
                                   ? mesh.generateWithFence(0, &preprocess.m_header, out, nullptr, {&fenceWord, 7})
                                   : mesh.generate(0, &preprocess.m_header, out, nullptr);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(preprocess.m_header.m_busy.load(), 1u) << "busy until the job is waited for";
        ASSERT_EQ(mesh.waitForJob(job), PRESULT_OK);
        EXPECT_EQ(preprocess.m_header.m_busy.load(), 0u);
        EXPECT_EQ(generated, 0xC0FFEEu) << "the job's writes are visible after the wait";
        if (callerFence) {
            EXPECT_EQ(fenceWord.load(), 7u);
        }
    }
}

TEST_F(DynamicMeshes, BaseInstanceNeedsNoPreprocessing)
{
    FakeDynamicMesh mesh;
    PRendering::PDynamicMeshInstance instance(&mesh);
    // Both calls get null pointers, so the base has to answer without looking at its arguments.
    EXPECT_EQ(instance.getPreprocessSize(nullptr), 0u);
    EXPECT_EQ(instance.preprocess(nullptr, nullptr), PRESULT_OK);
    EXPECT_EQ(instance.m_dynamicMesh, &mesh);
}

TEST_F(DynamicMeshes, DestroyingInstancesAndMeshesLeavesWhatTheyPointAt)
{
    PMesh mesh;
    ASSERT_EQ(mesh.m_meshSegments.resize(2), PRESULT_OK);
    PDynamicGeometry::PModifierNetworkInstance networks[2];
    auto* dynamicMesh = new FakeDynamicMesh;
    dynamicMesh->m_mesh = &mesh;
    auto* instance = new PRendering::PModifierNetworkDynamicMeshInstance(dynamicMesh);
    ASSERT_EQ(instance->m_modifierNetworkInstances.resize(2), PRESULT_OK);
    instance->m_modifierNetworkInstances[0] = &networks[0];
    instance->m_modifierNetworkInstances[1] = &networks[1];
    EXPECT_EQ(instance->getModifierNetworkInstance(1), &networks[1]);
    EXPECT_EQ(instance->getModifierNetworkInstance(2), nullptr) << "a segment past the array has no network";

    // The instance goes first because it points at the dynamic mesh. Deleting a derived object
    // through its base type is undefined unless the base has a virtual destructor, so both bases
    // need one.
    delete static_cast<PRendering::PDynamicMeshInstance*>(instance); // through the base, as the cluster does
    delete static_cast<PDynamicMesh*>(dynamicMesh);
    EXPECT_EQ(mesh.m_meshSegments.getCount(), 2u) << "the mesh is not the dynamic mesh's";
    // The networks are stack objects: freeing them through the array would have been caught by the allocator.
}

TEST_F(DynamicMeshes, DynamicDataBlockCopiesOwnTheirArrays)
{
    PDynamicDataBlock block;
    block.m_stride = 12;
    block.m_elementCount = 2;
    ASSERT_EQ(block.m_streams.resize(1), PRESULT_OK);
    block.m_streams[0].m_offset = 4;
    // 2 elements of stride 12 make 24 bytes; the last one is marked so that a copy cut short
    // shows.
    ASSERT_EQ(block.m_data.resize(24), PRESULT_OK);
    block.m_data[23] = 9;
    PDynamicDataBlock copy(block);
    EXPECT_EQ(copy.m_stride, 12u);
    EXPECT_EQ(copy.m_elementCount, 2u);
    ASSERT_EQ(copy.m_streams.getCount(), 1u);
    // Both objects own their arrays, so a shared pointer would be released twice.
    EXPECT_NE(copy.m_streams.data(), block.m_streams.data());
    EXPECT_EQ(copy.m_streams[0].m_offset, 4u);
    ASSERT_EQ(copy.m_data.getCount(), 24u);
    EXPECT_NE(copy.m_data.data(), block.m_data.data());
    EXPECT_EQ(copy.m_data[23], 9);
}

} // namespace
