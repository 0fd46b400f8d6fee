// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets): the buffer rings against Mesa.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PRenderer.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/support/Watchdog.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PGeometry;

namespace {

using IsBuffer = GLboolean (*)(GLuint);
using GetBufferSubData = void (*)(GLenum, GLintptr, GLsizeiptr, void*);

// One window and one initialised render interface serve the whole suite. Between GL accesses the
// context belongs to no thread, so a helper or test that calls GL directly has to hold a
// PRenderContextLock first.
class DataBlockGLOffscreen : public ::testing::Test {
public:
    // The classes, the serialization and rendering utilities and the GL cluster loader are set up
    // before any test loads a cluster. The context is released at the end because open() leaves it
    // current on this thread.
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        PUtilityRendering().initialize();
        installClusterPlatformLoaderGL();
        ASSERT_TRUE(s_window.open("buffer rings", 32, 32));
        s_window.m_context->release();
    }
    static void TearDownTestSuite()
    {
        // Shutting down deletes the stream buffers: the context must be current again.
        PRenderInterface::getInstance().makeContextCurrent();
        // The interface goes before the window: its shutdown still needs the context that close()
        // destroys.
        PRenderInterface::getInstance().shutdown();
        s_window.close();
    }

    // Takes the lock itself, so callers need not hold it. glIsBuffer is false for 0 and for
    // deleted names, which is how the tests see that a buffer has really gone.
    static bool isBuffer(uint32_t name)
    {
        PRenderContextLock lock;
        return s_window.glFunction<IsBuffer>("glIsBuffer")(name) == GL_TRUE;
    }
    // Reads a buffer's contents back from GL through the GL_ARRAY_BUFFER binding, which it leaves
    // changed. The offset plus the size must stay within the buffer, or GL reports an error and
    // the returned bytes remain zero.
    static std::vector<uint8_t> bufferBytes(uint32_t name, uint32_t offset, uint32_t size)
    {
        PRenderContextLock lock;
        std::vector<uint8_t> bytes(size);
        PRenderInterface::getInstance().bindVertexBuffer(name);
        s_window.glFunction<GetBufferSubData>("glGetBufferSubData")(GL_ARRAY_BUFFER, offset, size, bytes.data());
        return bytes;
    }

    static inline OffscreenWindow s_window;
};

// Four frames through three slots make the ring wrap: the current slot goes 1, 2, 0, 1. The second
// half checks when a layout change keeps the buffers and when it drops them.
TEST_F(DataBlockGLOffscreen, RingCyclesThroughItsSlots)
{
    PDataBlockGL block;
    // 4 x 2 gives the 8 bytes that each mapping reports below; the later 4 x 3 gives 12.
    ASSERT_EQ(block.setLayout(4, 2, 1), PRESULT_OK);
    ASSERT_EQ(block.setBufferCount(3), PRESULT_OK);
    for (uint32_t frame = 0; frame < 4; ++frame) {
        PDataBlockGL::PMapping mapping;
        ASSERT_EQ(block.mapNextSlot(mapping), PRESULT_OK) << "frame " << frame;
        ASSERT_EQ(mapping.m_size, 8u);
        // Each frame writes a different value, so reading a stale slot cannot pass by chance.
        std::memset(mapping.m_data, int(frame + 1), mapping.m_size);
        ASSERT_EQ(block.unmapNextSlot(mapping), PRESULT_OK);
        EXPECT_EQ(block.m_currentSlot, (frame + 1) % 3) << "the unmapped slot becomes current";
        EXPECT_EQ(bufferBytes(block.m_buffers[block.m_currentSlot].m_glBuffer, 0, 8),
                  std::vector<uint8_t>(8, uint8_t(frame + 1)));
    }
    // The name is kept because the block forgets it once the new layout releases the buffers, and
    // isBuffer() needs it to prove the deletion.
    const uint32_t first = block.m_buffers[0].m_glBuffer;
    EXPECT_NE(first, block.m_buffers[1].m_glBuffer);

    ASSERT_EQ(block.setLayout(4, 2, 1), PRESULT_OK);
    EXPECT_TRUE(block.areBuffersCreated()) << "the same size keeps the buffers";
    ASSERT_EQ(block.setLayout(4, 3, 1), PRESULT_OK);
    EXPECT_FALSE(block.areBuffersCreated()) << "a new size releases them";
    EXPECT_FALSE(isBuffer(first));
    EXPECT_EQ(block.m_dataSize, 12u);

    // A ring has at least one slot: a count of 0 is accepted and treated as 1.
    for (uint32_t count : {0u, 1u}) {
        ASSERT_EQ(block.setBufferCount(count), PRESULT_OK);
        EXPECT_EQ(block.m_buffers.getCount(), 1u) << "count " << count;
    }
}

// Uploads of 12 and then 4 bytes go through a two-slot ring, so the current slot moves from 0 to 1
// and back to 0. The first upload is larger than the 4 bytes the buffers were created with.
TEST_F(DataBlockGLOffscreen, UploadsAdvanceTheSlotAndKeepTheLastSize)
{
    PIndexDataBlockGL block;
    block.m_dataSize = 4;
    ASSERT_EQ(block.setBufferCount(2), PRESULT_OK);
    {
        PRenderContextLock lock; // as the render thread executes the create and upload commands
        ASSERT_EQ(block.createBuffers(), PRESULT_OK);
        const uint16_t first[] = {0, 1, 2, 3, 4, 5};
        ASSERT_EQ(block.uploadNextSlot(first, sizeof(first)), PRESULT_OK);
        EXPECT_EQ(block.m_currentSlot, 1u);
        const uint16_t second[] = {7, 8};
        ASSERT_EQ(block.uploadNextSlot(second, sizeof(second)), PRESULT_OK);
        EXPECT_EQ(block.m_currentSlot, 0u);
    }
    EXPECT_EQ(block.m_dataSize, 4u) << "the second upload's size";
    EXPECT_EQ(block.releaseBuffers(), PRESULT_OK);
}

// A recorded upload holds on to the caller's pointer and does not copy the bytes. The array must
// therefore stay alive and hold its final contents until the render thread has run the command.
TEST_F(DataBlockGLOffscreen, ARecordedUploadReadsItsDataWhenTheRenderThreadRunsIt)
{
    // Guards the waits on the render thread below, so that a thread that never finishes is
    // reported with this message.
    const kit::Watchdog watchdog("the render thread did not run the recorded upload and stop");
    ASSERT_EQ(PRenderThread::getInstance().initialize(), PRESULT_OK);
    // The renderer works in memory supplied by the caller. Being static, this block outlives the
    // renderer and stays off the stack.
    alignas(16) static uint8_t storage[PRenderer::kStorageSize];
    PRenderContext context;
    auto renderer = std::make_unique<PRenderer>(&context);
    ASSERT_EQ(renderer->initialize(storage), PRESULT_OK);
    PDataBlockGL block;
    ASSERT_EQ(block.setLayout(4, 2, 1), PRESULT_OK);
    ASSERT_EQ(block.setBufferCount(2), PRESULT_OK);
    uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(renderer->createVertexBuffers(&block), PRESULT_OK);
    ASSERT_EQ(renderer->uploadVertexData(&block, data, sizeof(data)), PRESULT_OK);
    data[0] = 42; // after recording, before execution
    ASSERT_EQ(renderer->submit(), PRESULT_OK);
    // Waits for the submitted commands to run. Only after this may the thread be stopped and the
    // local data array go out of use.
    ASSERT_EQ(renderer->flushRenderThread(), PRESULT_OK);
    PRenderThread::getInstance().stop();
    renderer->finish();

    ASSERT_TRUE(block.areBuffersCreated());
    // The first byte is 42, the value written after recording; a copy made while recording would
    // have given 1.
    EXPECT_EQ(bufferBytes(block.m_buffers[block.m_currentSlot].m_glBuffer, 0, 8),
              (std::vector<uint8_t>{42, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(block.releaseBuffers(), PRESULT_OK);
}

// Round trip through a cluster file: blocks are built in m_source, added to the writer, written
// out with fixed platform data and loaded into a second cluster. The helpers store offsets, counts
// and sizes unchecked, so a test can describe a block that does not fit and expect the load to
// refuse it.
class LoadedBlocks : public DataBlockGLOffscreen {
public:
    PDataBlockGL* addVertexBlock(PCluster& source, uint32_t offset, uint32_t size)
    {
        PDataBlockGL* block = makeObject<PDataBlockGL>(source);
        block->m_offsetInVertexBuffer = offset;
        block->m_dataSize = size;
        m_writer.addObject(*getTypeDescriptor<PDataBlockGL>(), reflectedFromObject(block));
        return block;
    }
    // The tests pass type 12 for 16-bit indices, so a block of 3 elements needs 3 x 2 = 6 bytes.
    PIndexDataBlockGL* addIndexBlock(PCluster& source, uint32_t count, uint8_t type, uint32_t size)
    {
        PIndexDataBlockGL* block = makeObject<PIndexDataBlockGL>(source);
        block->m_elementCount = count;
        block->m_type = type;
        block->m_dataSize = size;
        m_writer.addObject(*getTypeDescriptor<PIndexDataBlockGL>(), reflectedFromObject(block));
        return block;
    }
    PResult load(PCluster& cluster)
    {
        // The index data is 6 bytes and the vertex data the 12 values 1 to 12, so the vertex byte
        // at offset n holds n + 1. Each block added by a test is measured against these sizes.
        m_writer.setPlatformData(std::vector<uint8_t>(6, 1), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {});
        const std::vector<uint8_t> file = m_writer.write();
        // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT.
        EXPECT_FALSE(file.empty()) << m_writer.getError();
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        return PSerialization::PBinary::loadCluster(reader, cluster);
    }

    ClusterTool::ClusterWriter m_writer;
    PCluster m_source;
};

TEST_F(LoadedBlocks, ShareTheClustersBufferAtTheirOffsetsAndLeaveNoneBehind)
{
    addVertexBlock(m_source, 0, 8);
    addVertexBlock(m_source, 8, 4);
    addIndexBlock(m_source, 3, 12, 6);
    // On the heap, so that the test can destroy the cluster at a chosen point and then look for
    // its buffers.
    auto cluster = std::make_unique<PCluster>();
    ASSERT_EQ(load(*cluster), PRESULT_OK);
    // Copied out because the cluster that owns these names is gone when they are checked at the
    // end.
    const uint32_t vertexBuffer = cluster->m_vertexBuffer, indexBuffer = cluster->m_indexBuffer;
    ASSERT_TRUE(isBuffer(vertexBuffer));

    std::vector<uint32_t> offsets;
    for (PClusterIterator<PDataBlockGL> it(*cluster); !it.isAtEnd(); ++it) {
        PDataBlockGL& block = *it.get();
        EXPECT_TRUE(block.areBuffersCreated());
        EXPECT_EQ(block.m_buffers[0].m_glBuffer, vertexBuffer);
        offsets.push_back(block.m_offsetInVertexBuffer);
        PDataBlockGL::PMapping mapping;
        EXPECT_EQ(block.mapNextSlot(mapping), PRESULT_INVALID_ARGUMENT) << "mapping would discard the shared data";
    }
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 8}));
    // The second block starts at offset 8, where the values 9 to 12 are. Reading them after the
    // refused mappings shows that the refusal left the buffer alone.
    EXPECT_EQ(bufferBytes(vertexBuffer, 8, 4), (std::vector<uint8_t>{9, 10, 11, 12})) << "the data is intact";

    cluster.reset();
    EXPECT_FALSE(isBuffer(vertexBuffer)) << "the shared buffers go with the cluster";
    EXPECT_FALSE(isBuffer(indexBuffer));
}

// The block starts inside the buffer and only its end, at 16, lies past it, so checking the offset
// alone would not catch it.
TEST_F(LoadedBlocks, BlockPastTheSharedBufferFailsTheLoad)
{
    addVertexBlock(m_source, 8, 8);
    PCluster cluster;
    EXPECT_EQ(load(cluster), PRESULT_CORRUPT_DATA) << "8 + 8 bytes in a 12-byte buffer";
}

// The block's 6 bytes fit the index buffer exactly. It is the element count that does not fit the
// block, since 4 x 2 = 8.
TEST_F(LoadedBlocks, IndicesBeyondTheirBlockFailTheLoad)
{
    addIndexBlock(m_source, 4, 12, 6);
    PCluster cluster;
    EXPECT_EQ(load(cluster), PRESULT_CORRUPT_DATA) << "4 16-bit indices in 6 bytes";
    EXPECT_EQ(cluster.m_indexBuffer, 0u) << "the failed load's buffers are gone";
}

} // namespace
